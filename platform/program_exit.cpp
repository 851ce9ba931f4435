// The end of the process, after the terminal has been given back.
#include "platform/program_exit.h"

#include <cstdio>
#include <cstdlib>

#include "platform/backend.h"

namespace gazette::platform {
namespace {
std::function<void(int)>& Handler() {
  static std::function<void(int)> handler;
  return handler;
}
}  // namespace

void SetExitHandler(std::function<void(int)> handler) { Handler() = std::move(handler); }

void ExitProgram(int status) {
  if (Backend* backend = CurrentBackend()) backend->Restore();
  if (Handler()) Handler()(status);
  std::fflush(nullptr);
  std::exit(status);
}

}  // namespace gazette::platform
