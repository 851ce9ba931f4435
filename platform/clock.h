// The PC timer's view of time: seconds since local midnight counted in ticks of 65536 / 1193182 s
// (about 18.2 a second), and the moment the next tick falls.
#pragma once

#include "platform/backend.h"

namespace gazette::platform {

// Seconds since midnight at `now`, as the tick count shows them, in hundredths.
float TickClockSeconds(TimePoint now);
// The first moment after `now` at which the tick count has advanced.
TimePoint NextTick(TimePoint now);

}  // namespace gazette::platform
