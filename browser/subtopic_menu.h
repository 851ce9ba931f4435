// The sub-topic menu: the chosen topic's sub-headings in a window right of the topic menu,
// 23 rows at a time.
#pragma once

#include "browser/state.h"

namespace gazette::browser {

// Scans the chosen topic's sub-headings and runs the menu until Esc; Enter or End opens the
// highlighted sub-heading's text page. Leaves its own selection bounds set.
void ShowSubTopicMenu(BrowserState& state);

}  // namespace gazette::browser
