// The country list: the browser's top level, a scrollable list of the index's names.
#pragma once

namespace gazette::browser {

// Shows the list over the title screen and runs its key loop until Esc.
void RunCountryList();

}  // namespace gazette::browser
