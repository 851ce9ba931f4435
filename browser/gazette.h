// The browser's main program: colour scheme, title screen, data files and index, the country
// list, and the end of the run with the title screen shown again.
#pragma once

namespace gazette::browser {

// Runs the whole program on the installed backend; ends the process (status 0 after Esc in the
// country list).
[[noreturn]] void RunGazette();

}  // namespace gazette::browser
