// Signals the terminal program must answer: the handlers only record the signal and wake the
// wait through a self-pipe; the wait loop does the work. Faults restore the terminal and re-raise.
#pragma once

#include <string>

namespace gazette::platform {

// Installs the handlers (before the terminal library starts, so that it keeps its hands off
// them) and creates the wake pipe. Safe to call more than once.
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

}  // namespace gazette::platform
