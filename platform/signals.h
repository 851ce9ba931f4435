// Signals the terminal program must answer: the handlers only record the signal and wake the
// wait through a self-pipe, and the wait loop does the work; only an ending signal that comes
// during a write to the terminal ends the program from the handler. Faults restore the terminal
// and re-raise.
#pragma once

#include <string>

namespace gazette::platform {

// Installs the handlers, keeps the terminal's modes as they are for the handlers to set back
// (so it is called before the display changes them) and creates the wake pipe. Safe to call
// more than once.
void InstallSignalHandlers();

// The read end of the wake pipe, to poll beside the keyboard; -1 before installation.
int WakeFd();
// Empties the wake pipe.
void DrainWake();

// The first of SIGINT, SIGTERM and SIGHUP that arrived, or 0.
int PendingTermination();
// Takes the flags of the other signals: Ctrl-Z, continuation, a size change.
bool TakeStopRequest();
bool TakeContinued();
bool TakeResized();

// Bytes written and terminal modes set back by a fault handler before it re-raises; made once
// while it is safe to do so.
void SetEmergencyRestore(std::string bytes);
// What the terminal gets when SIGINT, SIGTERM or SIGHUP ends the program in the middle of an
// update (the cursor to row 25, column 1, then the emergency bytes).
void SetTerminationRestore(std::string bytes);

// Brackets every write to the terminal. A write can block for as long as the terminal takes no
// output, and the wait loop, which ends the program on SIGINT, SIGTERM and SIGHUP, would not see
// the signal until it returned: inside the bracket, the handler ends the program itself.
class TerminalWrite {
 public:
  TerminalWrite();
  ~TerminalWrite();
  TerminalWrite(const TerminalWrite&) = delete;
  TerminalWrite& operator=(const TerminalWrite&) = delete;

 private:
  int outer_;  // a bracket may hold another: a repaint draws
};

}  // namespace gazette::platform
