// The end of the process, after the terminal has been given back.
#include "platform/program_exit.h"

#include <cstdio>
#include <cstdlib>

#include "platform/backend.h"

namespace gazette::platform {
namespace {
// The one way out serves every caller, so what a test puts in its last step holds for all of them.
std::function<void(int)>& Handler() {
  static std::function<void(int)> handler;
  return handler;
}
}  // namespace

void SetExitHandler(std::function<void(int)> handler) { Handler() = std::move(handler); }

void ExitProgram(int status, std::string_view lastWords) {
  Backend* backend = CurrentBackend();
  if (backend != nullptr) backend->Restore();
  if (!lastWords.empty()) {
    if (backend != nullptr) {
      std::fputs("\n", stdout);
      std::fflush(stdout);
    }
    std::fprintf(stderr, "%.*s\n", static_cast<int>(lastWords.size()), lastWords.data());
  }
  if (Handler()) Handler()(status);
  std::fflush(nullptr);
  std::exit(status);
}

}  // namespace gazette::platform
