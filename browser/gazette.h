// The browser's main program: colour scheme, title screen, data files and index, the country
// list, and the end of the run with the title screen shown again.
#pragma once

#include "browser/state.h"

namespace gazette::browser {

// Runs the whole program on the installed backend with `state`, which the run fills and hands
// to every level; ends the process (status 0 after Esc in the country list).
[[noreturn]] void RunGazette(BrowserState& state);

}  // namespace gazette::browser
