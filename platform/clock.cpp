// Tick arithmetic of the PC timer on top of the local wall clock.
#include "platform/clock.h"

#include <cmath>
#include <ctime>

namespace gazette::platform {
namespace {

constexpr double kTicksPerSecond = 1193182.0 / 65536.0;

// Seconds since the local midnight before `now`, with the fraction.
double SecondsSinceMidnight(TimePoint now) {
  using namespace std::chrono;
  const std::time_t whole = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&whole, &local);
  const double fraction = duration<double>(now - system_clock::from_time_t(whole)).count();
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

}  // namespace

float TickClockSeconds(TimePoint now) {
  const double ticks = std::floor(SecondsSinceMidnight(now) * kTicksPerSecond);
  const double hundredths = std::floor(ticks / kTicksPerSecond * 100.0);
  return static_cast<float>(hundredths / 100.0);
}

TimePoint NextTick(TimePoint now) {
  const double seconds = SecondsSinceMidnight(now);
  const double next = (std::floor(seconds * kTicksPerSecond) + 1.0) / kTicksPerSecond;
  // a millisecond past the tick, so that the clock has surely moved on when the wait ends
  const auto ahead = std::chrono::duration<double>(next - seconds) + std::chrono::milliseconds(1);
  return now + std::chrono::duration_cast<TimePoint::duration>(ahead);
}

}  // namespace gazette::platform
