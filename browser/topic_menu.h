// The topic menu: the chosen country's topics in a window beside the country list.
#pragma once

#include "browser/state.h"

namespace gazette::browser {

// Selects the data disk, scans the record's topics and runs the menu until Esc; Enter or End
// opens the highlighted topic's sub-topic menu. Returns with the console colours ForeColor on
// BackColor and the menu's own selection bounds set.
void ShowTopicMenu(BrowserState& state);

}  // namespace gazette::browser
