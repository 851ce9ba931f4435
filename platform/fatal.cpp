// The fatal-error path: message, one key, files closed, terminal restored, status 1.
#include "platform/fatal.h"

#include <cstdio>

#include "platform/backend.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/program_exit.h"

namespace gazette::platform {
namespace {

// The file's name without its folders, so that the longest message and its place still fit on
// one row of the screen.
std::string Location(const SourceLocation& where) {
  std::string_view file = where.file_name();
  if (const auto slash = file.find_last_of('/'); slash != std::string_view::npos) {
    file.remove_prefix(slash + 1);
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

void FatalError(std::string_view message, SourceLocation where, std::string_view file,
                std::string_view module) {
  const std::string location = Location(where);
  const std::string subject = file.empty() ? std::string() : std::string(file) + ": ";
  if (CurrentBackend() == nullptr) {
    std::fprintf(stderr, "gazette: %s%.*s in module %.*s at address %s\n", subject.c_str(),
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
  // the terminal keeps the screen with its cursor after "...return to system"; standard error,
  // which may be a log, is told once more what failed
  ExitProgram(1, "gazette: " + subject + std::string(message));
}

}  // namespace gazette::platform
