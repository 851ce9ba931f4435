// Keeping the highlight of a scrolling window of rows in view: the country list, the sub-topic
// menu and the hits menu.
#pragma once

#include <cstdint>

namespace gazette::browser {

// The screen region of a window's rows, and how many rows it shows below the first.
struct RowRegion {
  std::int16_t top = 0;
  std::int16_t left = 0;
  std::int16_t bottom = 0;
  std::int16_t right = 0;
  int lastVisible = 0;
};

// The highlight moved from entry `previous` to entry `choice` of a window that shows entries from
// `first` on. A highlight still in view changes nothing. A move of one row off the window scrolls
// the region by one line and moves `first` with it; the caller draws the uncovered row as it
// draws any moved highlight. A longer move ("8", "2") shifts `first` by the fewest rows that bring
// the highlight back into view and answers true: the caller then draws every row, so that each
// row that comes into view is shown.
bool FollowChoice(std::int16_t choice, std::int16_t previous, std::int16_t& first,
                  const RowRegion& rows);

}  // namespace gazette::browser
