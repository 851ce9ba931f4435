// Signal handlers and the self-pipe that wakes the wait loop.
#include "platform/signals.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

namespace gazette::platform {
namespace {

// Process-wide by necessity: a signal handler can reach nothing else.
volatile std::sig_atomic_t pendingTermination = 0;
volatile std::sig_atomic_t stopRequested = 0;
volatile std::sig_atomic_t continued = 0;
volatile std::sig_atomic_t resized = 0;
int wakePipe[2] = {-1, -1};

// What a fault handler writes: kept in a static buffer so that the handler needs no allocation.
char emergencyBytes[256];
std::size_t emergencyLength = 0;
char terminationBytes[256];
std::size_t terminationLength = 0;
struct termios savedModes {};
bool haveSavedModes = false;
volatile std::sig_atomic_t writingToTerminal = 0;

// Gives the terminal its modes back and ends with the status the wait loop would have set. The
// output still queued is thrown away and output switched on again (something may have stopped
// it), and the restore bytes go out without blocking: a terminal that takes nothing gets nothing.
void EndInsideWrite(int sig) {
  tcflush(STDOUT_FILENO, TCOFLUSH);
  tcflow(STDOUT_FILENO, TCOON);
  const int flags = fcntl(STDOUT_FILENO, F_GETFL);
  if (flags >= 0) fcntl(STDOUT_FILENO, F_SETFL, flags | O_NONBLOCK);
  if (terminationLength > 0) (void)!write(STDOUT_FILENO, terminationBytes, terminationLength);
  if (flags >= 0) fcntl(STDOUT_FILENO, F_SETFL, flags);
  if (haveSavedModes) tcsetattr(STDIN_FILENO, TCSANOW, &savedModes);
  _exit(128 + sig);
}

void Wake() {
  const char byte = 0;
  if (wakePipe[1] >= 0) (void)!write(wakePipe[1], &byte, 1);
}

extern "C" void OnTerminate(int sig) {
  if (pendingTermination == 0) pendingTermination = sig;
  if (writingToTerminal != 0) EndInsideWrite(pendingTermination);
  Wake();
}
extern "C" void OnStop(int) {
  stopRequested = 1;
  Wake();
}
extern "C" void OnContinue(int) {
  continued = 1;
  Wake();
}
extern "C" void OnResize(int) {
  resized = 1;
  Wake();
}
extern "C" void OnFault(int sig) {
  // SA_RESETHAND has put the default action back; restore the terminal and die of the signal
  if (emergencyLength > 0) (void)!write(STDOUT_FILENO, emergencyBytes, emergencyLength);
  if (haveSavedModes) tcsetattr(STDIN_FILENO, TCSANOW, &savedModes);
  raise(sig);
}

void Install(int sig, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(sig, &action, nullptr);
}

bool Take(volatile std::sig_atomic_t& flag) {
  if (flag == 0) return false;
  flag = 0;
  return true;
}

}  // namespace

void InstallSignalHandlers() {
  if (wakePipe[0] < 0) {
    if (pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) wakePipe[0] = wakePipe[1] = -1;
  }
  Install(SIGINT, OnTerminate, 0);
  Install(SIGTERM, OnTerminate, 0);
  Install(SIGHUP, OnTerminate, 0);
  Install(SIGTSTP, OnStop, SA_RESTART);
  Install(SIGCONT, OnContinue, SA_RESTART);
  Install(SIGWINCH, OnResize, SA_RESTART);
  Install(SIGPIPE, SIG_IGN, 0);
  if (tcgetattr(STDIN_FILENO, &savedModes) == 0) haveSavedModes = true;
#ifndef GAZETTE_SANITIZED
  // under the sanitizers their own fault reports matter more
  for (const int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
    Install(sig, OnFault, SA_RESETHAND);
  }
#endif
  // the other signals whose default ends the process on the spot (Ctrl-\ among them) would
  // leave the terminal without echo and with a hidden cursor: give it back, then die of them
  for (const int sig : {SIGQUIT, SIGTRAP, SIGSYS, SIGXCPU, SIGXFSZ, SIGUSR1, SIGUSR2, SIGALRM,
                        SIGVTALRM, SIGPROF, SIGSTKFLT, SIGPWR, SIGIO}) {
    Install(sig, OnFault, SA_RESETHAND);
  }
}

int WakeFd() { return wakePipe[0]; }

void DrainWake() {
  char buffer[64];
  while (wakePipe[0] >= 0 && read(wakePipe[0], buffer, sizeof buffer) > 0) {
  }
}

int PendingTermination() { return pendingTermination; }
bool TakeStopRequest() { return Take(stopRequested); }
bool TakeContinued() { return Take(continued); }
bool TakeResized() { return Take(resized); }

void SetEmergencyRestore(std::string bytes) {
  emergencyLength = std::min(bytes.size(), sizeof emergencyBytes);
  std::memcpy(emergencyBytes, bytes.data(), emergencyLength);
}

void SetTerminationRestore(std::string bytes) {
  terminationLength = std::min(bytes.size(), sizeof terminationBytes);
  std::memcpy(terminationBytes, bytes.data(), terminationLength);
}

TerminalWrite::TerminalWrite() : outer_(writingToTerminal) { writingToTerminal = 1; }

TerminalWrite::~TerminalWrite() { writingToTerminal = outer_; }

}  // namespace gazette::platform
