// The frame of each tool's main: the end of the program by the file services turned into a
// status, and any other failure reported on standard error under the tool's name.
#pragma once

#include <functional>

namespace gazette::tools {

// Runs `body` and returns its status. When the file services end the program (a fatal error,
// whose message is out already) the status is `failureStatus`; an exception prints
// "NAME: what" on standard error and gives `failureStatus` too.
int RunTool(const char* name, const std::function<int()>& body, int failureStatus = 1);

}  // namespace gazette::tools
