// The frame of each tool's main: the end of the program by the file services turned into a
// status, any other failure reported on standard error under the tool's name, and a standard
// output that could not be written whole made an error.
#pragma once

#include <functional>

namespace gazette::tools {

// The status of a tool whose standard output could not be written or closed.
constexpr int kOutputFailed = 2;

// Runs `body` and returns its status. When the file services end the program (a fatal error,
// whose message is out already) the status is `failureStatus`; an exception prints
// "NAME: what" on standard error, every byte from outside in it as text, and gives
// `failureStatus` too. Then standard output is flushed and closed: when any write to it failed,
// "NAME: standard output: why" goes to standard error and the status is kOutputFailed.
int RunTool(const char* name, const std::function<int()>& body, int failureStatus = 1);

}  // namespace gazette::tools
