// Framed windows: six frame styles, a bracketed title in the top edge, a shadow, and a window
// that grows from its centre in clock-timed steps.
#pragma once

#include <cstdint>
#include <string>

namespace gazette::winkit {

// Draws a window whose interior is rows top..bottom, columns left..right (1-based, inclusive);
// the frame lies on the ring of cells around it. Written back: top and left raised to 2, bottom
// lowered to 42, right to 79; growDelay and shadow always 0 afterwards.
void MakeWind(std::int16_t& top, std::int16_t& left, std::int16_t& bottom, std::int16_t& right,
              std::int16_t style, std::int16_t fore, std::int16_t back, std::int16_t& growDelay,
              std::int16_t& shadow, const std::string& title);

// A window as a caller describes it, for the one call of MakeWind that draws it.
struct WindowSpec {
  std::int16_t top = 2, left = 2, bottom = 24, right = 79;  // the interior, as for MakeWind
  std::int16_t style = 2;
  std::int16_t fore = 7, back = 0;
  std::int16_t growDelay = 0;
  bool shadow = false;
  std::string title{};
};

// The interior of a drawn window, after MakeWind's clamps.
struct Interior {
  std::int16_t top, left, bottom, right;
  bool operator==(const Interior&) const = default;
};

// Draws the window through MakeWind and returns its interior as MakeWind wrote it back.
Interior DrawWindow(WindowSpec spec);

}  // namespace gazette::winkit
