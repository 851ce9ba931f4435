// Raw keyboard input and signal handling for the real terminal.
#include "platform/terminal_input.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/program_exit.h"
#include "platform/signals.h"

namespace gazette::platform {
namespace {

using std::chrono::milliseconds;

// A user's own ESCDELAY wins over the decoder's wait for the rest of a sequence.
milliseconds EscapeDelay() {
  if (const char* text = std::getenv("ESCDELAY"); text != nullptr && *text != '\0') {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (*end == '\0' && value >= 0 && value <= 10000) return milliseconds(value);
  }
  return kEscapeDelay;
}

TimePoint Now() { return std::chrono::system_clock::now(); }

}  // namespace

TerminalInput::TerminalInput(TerminalDisplay& display)
    : display_(display), decoder_(EscapeDelay()) {}

std::optional<KeyText> TerminalInput::WaitKey(TimePoint until) {
  while (true) {
    HandleSignals();
    if (!ready_.empty()) {
      KeyText key = std::move(ready_.front());
      ready_.pop_front();
      return key;
    }
    const TimePoint wake = std::min(until, decoder_.SettleTime());
    if (WaitFor(true, wake, Now())) {
      // a signal that came with the keys is answered first, and the keyboard looked at again:
      // a resize decides whether they are dropped, and after a stop they may be gone
      if (!HandleSignals()) ReadInput();
      continue;
    }
    if (decoder_.Pending() && Now() >= decoder_.SettleTime()) {  // the line went quiet
      decoded_.clear();
      decoder_.Settle(Now(), decoded_);
      TakeDecoded(heldBehindNotice_ || display_.ShowsNotice());
      continue;
    }
    if (Now() >= until) return std::nullopt;
  }
}

void TerminalInput::Sleep(TimePoint until) {
  while (true) {
    HandleSignals();
    const TimePoint now = Now();
    if (now >= until) return;
    // typed keys wait in the terminal for a later read, but not those typed behind the notice
    if (WaitFor(display_.ShowsNotice(), until, now) && !HandleSignals() && display_.ShowsNotice()) {
      ReadInput();
    }
  }
}

bool TerminalInput::WaitFor(bool keyboard, TimePoint wake, TimePoint now) {
  int timeoutMs = -1;
  if (wake != TimePoint::max()) {
    const auto left = std::chrono::ceil<milliseconds>(wake - now).count();
    timeoutMs = static_cast<int>(std::clamp<long long>(left, 0, INT_MAX));
  }
  struct pollfd fds[2] = {{WakeFd(), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
  const int count = keyboard ? 2 : 1;
  const int n = poll(fds, static_cast<nfds_t>(count), timeoutMs);
  if (n <= 0) return false;  // time up, or a signal that the next round handles
  if (fds[0].revents != 0) DrainWake();
  return keyboard && fds[1].revents != 0;
}

void TerminalInput::ReadInput() {
  char buffer[512];
  const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (n <= 0) {
    // the terminal is gone (end of file or an I/O error): end as on a hang-up rather than
    // spin on a dead descriptor
    CloseAll();
    ExitProgram(128 + SIGHUP);
  }
  decoded_.clear();
  if (heldBehindNotice_ && decoder_.Pending() && !display_.ShowsNotice()) {
    // the start of a key read behind the notice goes with it: the next bytes begin afresh
    decoder_.Settle(decoder_.SettleTime(), decoded_);
    decoded_.clear();
  }
  decoder_.Feed(std::string_view(buffer, static_cast<std::size_t>(n)), Now(), decoded_);
  heldBehindNotice_ = display_.ShowsNotice();
  TakeDecoded(heldBehindNotice_);
}

void TerminalInput::TakeDecoded(bool behindNotice) {
  if (!behindNotice) ready_.insert(ready_.end(), decoded_.begin(), decoded_.end());
}

bool TerminalInput::HandleSignals() {
  if (const int sig = PendingTermination(); sig != 0) {
    display_.ParkCursorBelow();
    CloseAll();
    ExitProgram(128 + sig);
  }
  bool acted = false;
  if (TakeStopRequest()) {
    Suspend();
    acted = true;
  }
  if (TakeContinued()) {  // stopped from outside (SIGSTOP): the shell may have changed things
    display_.Resume();
    TakeResized();
    display_.Resize();
    acted = true;
  }
  if (TakeResized()) {
    display_.Resize();
    acted = true;
  }
  return acted;
}

void TerminalInput::Suspend() {
  display_.Release();
  std::signal(SIGTSTP, SIG_DFL);
  raise(SIGTSTP);  // stops here until continued
  InstallSignalHandlers();
  TakeContinued();
  display_.Resume();
  // the terminal may have been resized while the program was stopped
  TakeResized();
  display_.Resize();
}

}  // namespace gazette::platform
