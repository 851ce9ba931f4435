// The fatal-error path: message, one key, files closed, terminal restored, status 1.
#include "platform/fatal.h"

#include <cstdio>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/program_exit.h"

namespace gazette::platform {
namespace {

std::string Location(const SourceLocation& where) {
  std::string_view file = where.file_name();
  if (const auto slash = file.find_last_of('/'); slash != std::string_view::npos) {
    // keep the folder: "platform/files.cpp" says more than "files.cpp"
    const auto before = file.find_last_of('/', slash == 0 ? 0 : slash - 1);
    file.remove_prefix(before == std::string_view::npos ? 0 : before + 1);
  }
  return std::string(file) + ":" + std::to_string(where.line());
}

}  // namespace

std::string FatalErrorText(std::string_view message, std::string_view module,
                           std::string_view location) {
  std::string name(module.substr(0, 8));
  name.resize(8, ' ');
  std::string text = "\n";
  text += message;
  text += " in module ";
  text += name;
  text += " at address ";
  text += location;
  text += "\nHit any key to return to system";
  return text;
}

void FatalError(std::string_view message, std::string_view module, SourceLocation where) {
  const std::string location = Location(where);
  if (CurrentBackend() == nullptr) {
    std::fprintf(stderr, "gazette: %.*s in module %.*s at address %s\n",
                 static_cast<int>(message.size()), message.data(), static_cast<int>(module.size()),
                 module.data(), location.c_str());
    CloseAll();
    ExitProgram(1);
  }
  WriteText(FatalErrorText(message, module, location));
  DiscardKeys();
  while (PollKey().empty()) {
  }
  CloseAll();
  ExitProgram(1);
}

}  // namespace gazette::platform
