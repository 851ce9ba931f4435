// Scrolling a rectangle of the screen up or down by some lines, blanking what it leaves.
#pragma once

#include <cstdint>

namespace gazette::winkit {

// Rows top..bottom, columns left..right (1-based, inclusive). Reversed bounds are put in order
// and written back; a region outside rows 1..43 or columns 1..80 is ignored. The uncovered lines
// become blanks in attribute 07h; lines 0 blanks the whole region.
void ScrollRegionUp(std::int16_t& top, std::int16_t& left, std::int16_t& bottom,
                    std::int16_t& right, std::int16_t lines);
void ScrollRegionDown(std::int16_t& top, std::int16_t& left, std::int16_t& bottom,
                      std::int16_t& right, std::int16_t lines);

// The same for a caller that has no use for the bounds written back.
enum class ScrollDirection { Up, Down };
void ScrollRegion(ScrollDirection direction, std::int16_t top, std::int16_t left,
                  std::int16_t bottom, std::int16_t right, std::int16_t lines);

}  // namespace gazette::winkit
