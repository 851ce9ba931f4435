// The one way the process ends: the terminal is given back, then the process exits. Tests replace
// the final step so that a routine that ends the program can be run inside a test.
#pragma once

#include <functional>
#include <string_view>

namespace gazette::platform {

// `lastWords`, when given, is one line for standard error once the terminal is back: the screen
// left on it may end mid-line, so that line is ended on the terminal first.
[[noreturn]] void ExitProgram(int status, std::string_view lastWords = {});

// Called instead of std::exit with the status; it must not return (a test throws from it).
void SetExitHandler(std::function<void(int)> handler);

}  // namespace gazette::platform
