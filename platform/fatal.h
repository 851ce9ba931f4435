// The end of the program on an unrecoverable failure: the message on the screen, one key, status 1.
#pragma once

#include <string>
#include <string_view>
#include <version>
#if defined(__cpp_lib_source_location)
#include <source_location>
#endif

namespace gazette::platform {

#if defined(__cpp_lib_source_location)
using SourceLocation = std::source_location;
#else
// clang 14 with GCC's standard library has no std::source_location; its builtins give the two
// facts the message needs, filled in at the caller like the standard one.
struct SourceLocation {
  static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                          unsigned line = __builtin_LINE()) noexcept {
    return SourceLocation{file, line};
  }
  constexpr const char* file_name() const noexcept { return file_; }
  constexpr unsigned line() const noexcept { return line_; }
  const char* file_ = "";
  unsigned line_ = 0;
};
#endif

// The message as the console shows it: a line end, the message, " in module ", the module name
// padded to 8, " at address ", the code location, a line end, "Hit any key to return to system".
std::string FatalErrorText(std::string_view message, std::string_view module,
                           std::string_view location);

// Shows the message, discards typed-ahead keys, waits for one key and ends with status 1. Once
// the terminal is restored, one line on standard error says the same for the shell:
// "gazette: worlda-k.txt: Permission denied" (the file only when there is one). `where` is the
// call that failed: the file services pass on the place they were called from. Without a
// terminal (the tools) the message goes to standard error only.
[[noreturn]] void FatalError(std::string_view message,
                             SourceLocation where = SourceLocation::current(),
                             std::string_view file = {}, std::string_view module = "GAZETTE");

}  // namespace gazette::platform
