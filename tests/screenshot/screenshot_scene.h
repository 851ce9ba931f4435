// The screen the README shows: the browser run on the sample database in a pseudo-terminal and
// led through a country, a topic and a sub-heading to an open page, then read back as cells.
#pragma once

#include <string>

#include "tests/screenshot/svg_screen.h"
#include "tests/support/pty_session.h"

namespace gazette::screenshot {

// The cells the emulator shows, in PC colours: the terminal's own colours count as light grey
// on black, reverse video swaps the two, and bold lifts a dark foreground to its bright form.
ScreenCells CellsOf(const e2e::PtySession& session);

struct Shot {
  bool ok = false;
  std::string svg;    // the picture, when ok
  std::string error;  // what went wrong, with the screen as it was, when not
};

// Runs the browser under test on a copy of data/sample and pictures the scene.
Shot TakeSampleScreenshot();

}  // namespace gazette::screenshot
