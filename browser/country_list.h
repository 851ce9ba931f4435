// The country list: the browser's top level, the index's names 23 at a time in a window down the
// left side of the screen, one of them highlighted.
#pragma once

#include "browser/state.h"

namespace gazette::browser {

// Shows the list over the title screen and runs its key loop until Esc: the arrows move the
// highlight and scroll at the window's edges, a letter jumps, Enter or End opens the topic menu,
// "/" the Find: prompt.
void RunCountryList(BrowserState& state);

}  // namespace gazette::browser
