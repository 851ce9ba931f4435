// Finding from the country list: the Find: prompt, the search over the data files at hand, and
// the menu of the sections found, from which each opens at its match.
#pragma once

#include "browser/state.h"

namespace gazette::browser {

// Runs "/" from the country list: asks for the query, searches, and shows the hits until Esc.
// Returns with the screen as it was on entry and the selection bounds of the hits menu (the
// list sends its own again).
void ShowFind(BrowserState& state);

}  // namespace gazette::browser
