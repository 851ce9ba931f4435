// Window drawing: frame rows built as whole texts, the title, the shadow, and the growing
// animation that steps out from the centre once per clock reading.
#include "winkit/makewind.h"

#include <algorithm>
#include <string>

#include "platform/console.h"
#include "winkit/fastprint.h"

namespace gazette::winkit {
namespace {

struct Rect {
  std::int16_t top, left, bottom, right;
  bool operator==(const Rect&) const = default;
};

struct FrameStyle {
  unsigned char topLeft, topEdge, topRight, side, bottomLeft, bottomEdge, bottomRight;
};

constexpr FrameStyle kStyles[6] = {
    {32, 32, 32, 32, 32, 32, 32},         // blank
    {218, 196, 191, 179, 192, 196, 217},  // single
    {201, 205, 187, 186, 200, 205, 188},  // double
    {214, 196, 183, 186, 211, 196, 189},  // double sides, single edges
    {213, 205, 184, 179, 212, 205, 190},  // single sides, double edges
    {219, 219, 219, 219, 219, 219, 219},  // solid
};
constexpr int kSolid = 5;
constexpr unsigned char kShadowChar = 177;
constexpr std::int16_t kShadowAttr = 7;

std::string Run(std::size_t count, unsigned char ch) {
  return std::string(count, static_cast<char>(ch));
}

// Floor division: the half-sizes of a window are rounded down also when they are negative.
int FloorHalf(int value) { return value >= 0 ? value / 2 : -((-value + 1) / 2); }

// Where the "[" of a title of length n goes in a top edge of width w: (w - n) / 2, with an exact
// half going to the even neighbour (1-based).
int TitleStart(int w, int n) {
  const int twice = w - n;
  if (twice % 2 == 0) return twice / 2;
  const int lower = FloorHalf(twice);
  return lower % 2 == 0 ? lower : lower + 1;
}

void Draw(const Rect& r, std::int16_t style, std::int16_t fore, std::int16_t back, bool shadow,
          const std::string& title) {
  const int w = r.right - r.left + 3;
  if (w < 2 || r.bottom < r.top) return;  // nothing sensible to draw for a reversed rectangle
  const auto attr = static_cast<std::int16_t>((back & 7) * 16 + fore);
  const FrameStyle& s = kStyles[style >= 0 && style <= 5 ? style : 0];
  const auto inner = static_cast<std::size_t>(w - 2);

  std::string topEdge = Run(1, s.topLeft) + Run(inner, s.topEdge) + Run(1, s.topRight);
  const std::string bottomEdge =
      Run(1, s.bottomLeft) + Run(inner, s.bottomEdge) + Run(1, s.bottomRight);
  std::string middle;
  if (style == kSolid) {
    // each wall is two cells thick: the frame column and the first interior column
    middle = w >= 4 ? Run(2, s.side) + Run(static_cast<std::size_t>(w - 4), ' ') + Run(2, s.side)
                    : Run(static_cast<std::size_t>(w), s.side);
  } else {
    middle = Run(1, s.side) + Run(inner, ' ') + Run(1, s.side);
  }

  const int n = static_cast<int>(title.size());
  if (n > 0 && n < w - 3) {
    topEdge.replace(static_cast<std::size_t>(TitleStart(w, n) - 1), static_cast<std::size_t>(n) + 2,
                    "[" + title + "]");
  }

  if (shadow) {
    int col = r.left - 2;
    if (col >= 1) {
      for (int row = r.top; row <= r.bottom + 1; ++row) {
        FastPrint(Run(1, kShadowChar), static_cast<std::int16_t>(row),
                  static_cast<std::int16_t>(col), kShadowAttr);
      }
    } else {
      col = 1;
    }
    FastPrint(Run(static_cast<std::size_t>(w), kShadowChar),
              static_cast<std::int16_t>(r.bottom + 2), static_cast<std::int16_t>(col), kShadowAttr);
  }

  const auto frameLeft = static_cast<std::int16_t>(r.left - 1);
  FastPrint(topEdge, static_cast<std::int16_t>(r.top - 1), frameLeft, attr);
  for (int row = r.top; row <= r.bottom; ++row) {
    FastPrint(middle, static_cast<std::int16_t>(row), frameLeft, attr);
  }
  FastPrint(bottomEdge, static_cast<std::int16_t>(r.bottom + 1), frameLeft, attr);
}

// One step out towards `target`: three columns a side, one row a side, never past the target.
void Widen(Rect& current, const Rect& target) {
  if (target.left < current.left) {
    current.left = static_cast<std::int16_t>(std::max(current.left - 3, int{target.left}));
  }
  if (target.right > current.right) {
    current.right = static_cast<std::int16_t>(std::min(current.right + 3, int{target.right}));
  }
  if (target.top < current.top) --current.top;
  if (target.bottom > current.bottom) ++current.bottom;
}

// Holds until the clock reads at least `delay` hundredths after `start`. The clock returns to 0
// at midnight, so a reading below the start means the day turned over in between.
void WaitStep(float start, std::int16_t delay) {
  constexpr double kSecondsPerDay = 86400.0;
  while (true) {
    const double now = platform::ClockSeconds();
    const double elapsed = now >= start ? now - start : now + kSecondsPerDay - start;
    if (elapsed >= delay / 100.0) return;
    platform::WaitForClockTick();
  }
}

}  // namespace

Interior DrawWindow(WindowSpec spec) {
  std::int16_t shadow = spec.shadow ? 1 : 0;
  MakeWind(spec.top, spec.left, spec.bottom, spec.right, spec.style, spec.fore, spec.back,
           spec.growDelay, shadow, spec.title);
  return {spec.top, spec.left, spec.bottom, spec.right};
}

void MakeWind(std::int16_t& top, std::int16_t& left, std::int16_t& bottom, std::int16_t& right,
              std::int16_t style, std::int16_t fore, std::int16_t back, std::int16_t& growDelay,
              std::int16_t& shadow, const std::string& title) {
  if (top < 2) top = 2;
  if (left < 2) left = 2;
  if (bottom > 42) bottom = 42;
  if (right > 79) right = 79;
  const Rect target{top, left, bottom, right};

  if (growDelay == 0) {
    Draw(target, style, fore, back, shadow != 0, title);
    shadow = 0;
    return;
  }
  shadow = 0;  // a growing window never gets a shadow
  const int halfWidth = FloorHalf(right - left);
  const int halfHeight = FloorHalf(bottom - top);
  Rect current{
      static_cast<std::int16_t>(top + halfHeight), static_cast<std::int16_t>(left + halfWidth),
      static_cast<std::int16_t>(bottom - halfHeight), static_cast<std::int16_t>(right - halfWidth)};
  while (true) {
    const float start = platform::ClockSeconds();
    const Rect before = current;
    Widen(current, target);
    // a rectangle the widening rule cannot reach (left past right, top past bottom) stops
    // growing at the first step that changes nothing
    if (current == before && !(current == target)) break;
    Draw(current, style, fore, back, false, title);
    WaitStep(start, growDelay);
    if (current == target) break;
  }
  growDelay = 0;
}

}  // namespace gazette::winkit
