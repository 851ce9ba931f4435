// Comparing a section across the database from the browser: "=" in the sub-topic menu or on a
// text page lists every entry that has the section, ranked by its figure, in a menu over the
// screen; Enter opens an entry's page, Esc leaves.
#pragma once

#include <string_view>

#include "browser/state.h"

namespace gazette::browser {

// Compares `subHead` of `topic` over the data files at hand (no disk prompt) and shows the
// comparison until Esc; Left and Right step through the labels of the section's lines, "="
// turns the order over. Returns with the screen, the console colours and the page table (which a
// text page under it still shows) as they were on entry, and the selection bounds of the
// comparison (the caller sends its own).
void ShowComparison(BrowserState& state, std::string_view topic, std::string_view subHead);

}  // namespace gazette::browser
