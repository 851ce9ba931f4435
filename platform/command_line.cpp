// Reading a program's options and operands, and the answers to -h, --help and --version.
#include "platform/command_line.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#ifndef GAZETTE_VERSION
#error "GAZETTE_VERSION comes from the project's version in CMakeLists.txt"
#endif

namespace gazette::platform {
namespace {

void PrintUsage(std::FILE* out, const CommandLineSyntax& syntax) {
  std::fprintf(out, "usage: %.*s %.*s\n", static_cast<int>(syntax.program.size()),
               syntax.program.data(), static_cast<int>(syntax.synopsis.size()),
               syntax.synopsis.data());
}

// An argument inside a message: each byte outside printable ASCII as \xNN, the form the tools'
// reports take, so that no byte typed reaches the terminal as a control code.
std::string Quoted(std::string_view arg) {
  std::string out = "'";
  for (const char c : arg) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= 32 && code < 127) {
      out += c;
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", code);
      out += escape;
    }
  }
  return out + "'";
}

// The status after the help or the version: 0, or 2 when standard output took them not whole.
CommandLine Answered(const CommandLineSyntax& syntax) {
  CommandLine line;
  line.exitStatus = 0;
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
    std::fprintf(stderr, "%.*s: standard output: %s\n", static_cast<int>(syntax.program.size()),
                 syntax.program.data(), std::strerror(errno != 0 ? errno : EIO));
    line.exitStatus = 2;
  }
  return line;
}

// A mistake: what is wrong, then the usage line and where to find more.
CommandLine Mistake(const CommandLineSyntax& syntax, const std::string& what) {
  std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(syntax.program.size()), syntax.program.data(),
               what.c_str());
  PrintUsage(stderr, syntax);
  std::fprintf(stderr, "(%.*s --help says more)\n", static_cast<int>(syntax.program.size()),
               syntax.program.data());
  CommandLine line;
  line.exitStatus = 2;
  return line;
}

}  // namespace

std::optional<std::string> CommandLine::Value(std::string_view name) const {
  for (auto it = options.rbegin(); it != options.rend(); ++it) {
    if (it->first == name) return it->second;
  }
  return std::nullopt;
}

std::string VersionLine(std::string_view program) {
  return std::string(program) + " " + GAZETTE_VERSION;
}

CommandLine ReadCommandLine(int argc, const char* const* argv, const CommandLineSyntax& syntax) {
  CommandLine line;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      line.operands.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "-h" || arg == "--help") {
      errno = 0;
      PrintUsage(stdout, syntax);
      std::fwrite(syntax.help.data(), 1, syntax.help.size(), stdout);
      return Answered(syntax);
    } else if (arg == "--version") {
      errno = 0;
      std::printf("%s\n", VersionLine(syntax.program).c_str());
      return Answered(syntax);
    } else if (std::find(syntax.flagOptions.begin(), syntax.flagOptions.end(), arg) !=
               syntax.flagOptions.end()) {
      line.options.emplace_back(arg, "");
    } else {
      const std::string_view name = arg.substr(0, arg.find('='));
      if (std::find(syntax.valueOptions.begin(), syntax.valueOptions.end(), name) ==
          syntax.valueOptions.end()) {
        return Mistake(syntax, "unknown option " + Quoted(arg));
      }
      if (name.size() < arg.size()) {
        line.options.emplace_back(name, arg.substr(name.size() + 1));
      } else if (i + 1 < argc) {
        line.options.emplace_back(name, argv[++i]);
      } else {
        return Mistake(syntax, "option " + Quoted(name) + " needs a value");
      }
    }
  }
  if (line.operands.size() < syntax.minOperands) return Mistake(syntax, "too few arguments");
  if (line.operands.size() > syntax.maxOperands) return Mistake(syntax, "too many arguments");
  return line;
}

}  // namespace gazette::platform
