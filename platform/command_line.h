// The command line every gazette program reads the same way: -h and --help print the usage on
// standard output, --version the program's name and version; an unknown option, a missing value
// or a wrong number of operands is a message and the usage on standard error, status 2.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gazette::platform {

struct CommandLineSyntax {
  std::string_view program;   // "gazette-index"
  std::string_view synopsis;  // what follows the name on the usage line: "[--names FILE] DIR"
  std::string_view help;      // the lines --help prints after the usage line, each ending "\n"
  std::vector<std::string_view> valueOptions = {};  // long options that take a value: "--names"
  std::vector<std::string_view> flagOptions = {};   // options that take none: "-v"
  std::size_t minOperands = 0;
  std::size_t maxOperands = 0;
};

struct CommandLine {
  // "--names" and its value, in order; a flag with an empty value
  std::vector<std::pair<std::string, std::string>> options;
  std::vector<std::string> operands;
  // set when the program is to end at once with this status: after the help or the version
  // (0), or after a mistake in the command line (2); everything is already printed
  std::optional<int> exitStatus;

  // The value of the last `name` given; nullopt when it was not given.
  std::optional<std::string> Value(std::string_view name) const;
  bool Has(std::string_view name) const { return Value(name).has_value(); }
};

// Reads argv[1..argc-1]. Options come before, among or after the operands; "--" ends them, and
// "--name=value" is the same as "--name value".
CommandLine ReadCommandLine(int argc, const char* const* argv, const CommandLineSyntax& syntax);

// "gazette 0.2.0" for the program named.
std::string VersionLine(std::string_view program);

}  // namespace gazette::platform
