// The one way the process ends: the terminal is given back, then the process exits. Tests replace
// the final step so that a routine that ends the program can be run inside a test.
#pragma once

#include <functional>

namespace gazette::platform {

[[noreturn]] void ExitProgram(int status);

// Called instead of std::exit with the status; it must not return (a test throws from it).
void SetExitHandler(std::function<void(int)> handler);

}  // namespace gazette::platform
