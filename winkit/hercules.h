// The display adapter test: monochrome or colour.
#pragma once

#include <cstdint>

namespace gazette::winkit {

// -1 when the display is monochrome (no colours, or NO_COLOR set), else 0. Leaves a blank in
// 7 on 0 at row 1, column 1, the cursor after it and the console colours 7 on 0.
std::int16_t IsMonoAdapter();

}  // namespace gazette::winkit
