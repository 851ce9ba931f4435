// The real program's backend: the display and the input of one terminal put together.
#include "platform/terminal_backend.h"

#include <unistd.h>

#include "platform/terminal_display.h"
#include "platform/terminal_input.h"

namespace gazette::platform {
namespace {

// Joins the two halves of one terminal behind the backend interface: drawing goes to the display,
// waiting and keys to the input, which itself calls the display when a signal asks for a stop, a
// redraw or the end.
class Terminal final : public Backend {
 public:
  explicit Terminal(std::unique_ptr<TerminalDisplay> display)
      : display_(std::move(display)), input_(*display_) {}
  // The display ignores a second Restore, so an explicit call followed by destruction gives the
  // terminal back once.
  ~Terminal() override { Restore(); }

  void Present(const Screen& screen, CursorState cursor) override {
    display_->Present(screen, cursor);
  }
  std::optional<KeyText> WaitKey(TimePoint until) override { return input_.WaitKey(until); }
  void Sleep(TimePoint until) override { input_.Sleep(until); }
  TimePoint Now() const override { return std::chrono::system_clock::now(); }
  bool IsMonochrome() const override { return display_->IsMonochrome(); }
  bool HoldsPartialKey() const override { return input_.HoldsPartialKey(); }
  void Restore() override { display_->Restore(); }

 private:
  // Must stay declared before input_, which keeps a reference to it: members are built in this
  // order and destroyed in reverse.
  std::unique_ptr<TerminalDisplay> display_;
  TerminalInput input_;
};

}  // namespace

std::unique_ptr<Backend> TerminalBackend::Open(std::string& error) {
  // Both are needed, since keys are read from one and drawing goes to the other; a redirected
  // stream is refused before any mode changes.
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    error = "standard input and output must be a terminal";
    return nullptr;
  }
  auto display = TerminalDisplay::Open(error);
  if (!display) return nullptr;
  return std::make_unique<Terminal>(std::move(display));
}

}  // namespace gazette::platform
