// The end of the program on an unrecoverable failure: the message on the screen, one key, status 1.
#pragma once

#include <source_location>
#include <string>
#include <string_view>

namespace gazette::platform {

// The message as the console shows it: a line end, the message, " in module ", the module name
// padded to 8, " at address ", the code location, a line end, "Hit any key to return to system".
std::string FatalErrorText(std::string_view message, std::string_view module,
                           std::string_view location);

// Shows the message, discards typed-ahead keys, waits for one key and ends with status 1.
// Without a terminal (the tools) the message goes to standard error.
[[noreturn]] void FatalError(std::string_view message, std::string_view module = "GAZETTE",
                             std::source_location where = std::source_location::current());

}  // namespace gazette::platform
