// What the terminal must look like once the program has let go of it, however it ended: the
// checks every way out shares.
#pragma once

#include <termios.h>

#include <string>

#include "tests/support/pty_session.h"

namespace gazette::e2e {

// Empty when the two sets of modes agree in every flag and control character; else what differs.
std::string ModesDifference(const termios& now, const termios& initial);

// The slave's modes are the ones it started with, the cursor is visible, the normal screen is
// shown, the cursor keys and the keypad are in their normal modes and the pen is plain. Each
// failure names the case through the session's dump.
void ExpectTerminalRestored(PtySession& s);

}  // namespace gazette::e2e
