// The choice of data file for the chosen country, with the prompt for the other disk when that
// file is not at hand.
#pragma once

#include <cstdint>

#include "browser/state.h"

namespace gazette::browser {

// Picks the file by the sign of the chosen country's record position (below 0: worldl-z.txt,
// file 3; otherwise worlda-k.txt, file 1), and when its disk is not marked present asks for that
// disk until the file holds more than 10 bytes; afterwards only that disk counts as present. The
// screen is as it was on entry. Returns the record position the scans start from: the position's
// absolute value.
std::int32_t SelectDataDisk(BrowserState& state);

}  // namespace gazette::browser
