// The signal handlers of the tools that write files: a table of paths built ahead of time, so
// that a handler does nothing but unlink(2) and raise(3), which are safe in there.
#include "tools/common/output_files_signals.h"

#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace gazette::tools {
namespace {

// Ctrl-C, kill, a closed terminal, Ctrl-\: each would end the program in the middle of its work
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr std::size_t kSignalCount = sizeof kEndingSignals / sizeof kEndingSignals[0];

// A tool writes a few files at a time: four data files, one journal
constexpr std::size_t kSlots = 32;

struct Slot {
  volatile std::sig_atomic_t owner = 0;  // 0: free
  char path[PATH_MAX] = {};
};

// Process-wide by necessity: a signal handler can reach nothing else.
Slot slots[kSlots];
int users = 0;
int lastOwner = 0;
struct sigaction before[kSignalCount];
bool installed[kSignalCount] = {};

extern "C" void OnEndingSignal(int sig) {
  const int savedErrno = errno;
  for (Slot& slot : slots) {
    if (slot.owner != 0) unlink(slot.path);
  }
  errno = savedErrno;
  // SA_RESETHAND has made the action the default one again: once this handler returns, the
  // signal ends the program as it would have, and the parent sees which signal it was
  raise(sig);
}

sigset_t EndingSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (const int sig : kEndingSignals) sigaddset(&set, sig);
  return set;
}

}  // namespace

SignalsHeld::SignalsHeld() {
  const sigset_t set = EndingSignals();
  sigprocmask(SIG_BLOCK, &set, &before_);
}

SignalsHeld::~SignalsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }

SignalCleanup::SignalCleanup() {
  const SignalsHeld held;
  owner_ = ++lastOwner;
  if (users++ > 0) return;
  for (std::size_t i = 0; i < kSignalCount; ++i) {
    struct sigaction current {};
    sigaction(kEndingSignals[i], nullptr, &current);
    // a signal the tool was started to ignore (nohup) stays ignored, and one the program handles
    // itself (gazette-shelf's imports stop at their next profile) stays its own
    installed[i] = (current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_DFL;
    if (!installed[i]) continue;
    struct sigaction action {};
    action.sa_handler = OnEndingSignal;
    sigfillset(&action.sa_mask);  // no second signal interrupts the removal
    action.sa_flags = SA_RESETHAND;
    sigaction(kEndingSignals[i], &action, &before[i]);
  }
}

SignalCleanup::~SignalCleanup() {
  Clear();
  const SignalsHeld held;
  if (--users > 0) return;
  for (std::size_t i = 0; i < kSignalCount; ++i) {
    if (installed[i]) sigaction(kEndingSignals[i], &before[i], nullptr);
  }
}

bool SignalCleanup::Add(const std::string& path) {
  if (path.size() >= PATH_MAX) return false;
  const SignalsHeld held;
  for (Slot& slot : slots) {
    if (slot.owner != 0) continue;
    std::memcpy(slot.path, path.c_str(), path.size() + 1);
    slot.owner = owner_;
    return true;
  }
  return false;
}

void SignalCleanup::Clear() {
  const SignalsHeld held;
  for (Slot& slot : slots) {
    if (slot.owner == owner_) slot.owner = 0;
  }
}

}  // namespace gazette::tools
