// The one-line scroll or the new first row that brings a moved highlight back into view.
#include "browser/follow_choice.h"

#include "winkit/scrints.h"

namespace gazette::browser {

bool FollowChoice(std::int16_t choice, std::int16_t previous, std::int16_t& first,
                  const RowRegion& rows) {
  const int offset = choice - first;
  if (offset >= 0 && offset <= rows.lastVisible) return false;
  const int step = choice - previous;
  if (step == 1 || step == -1) {
    winkit::ScrollRegion(step > 0 ? winkit::ScrollDirection::Up : winkit::ScrollDirection::Down,
                         rows.top, rows.left, rows.bottom, rows.right, 1);
    first = static_cast<std::int16_t>(first + step);
    return false;
  }
  first = offset < 0 ? choice : static_cast<std::int16_t>(choice - rows.lastVisible);
  return true;
}

}  // namespace gazette::browser
