// Saving the whole display memory into a screen buffer and putting it back.
#include "winkit/newscrn.h"

#include <algorithm>

namespace gazette::winkit {
namespace {

// A 4000-cell copy was for 50-line screens; this screen and every buffer hold fewer cells, so a
// copy stops at the smaller of the two.
std::size_t CellsToCopy(std::int16_t mode) {
  const std::size_t asked = mode == -1 ? 4000 : 2000;
  return std::min({asked, static_cast<std::size_t>(platform::kScreenCells),
                   static_cast<std::size_t>(kBufferCells)});
}

}  // namespace

void SaveScreen(ScreenBuffer& buffer, std::int16_t mode) {
  const auto& cells = platform::TheScreen().Cells();
  std::copy_n(cells.begin(), CellsToCopy(mode), buffer.begin());
}

void RestoreScreen(const ScreenBuffer& buffer, std::int16_t mode) {
  auto& cells = platform::TheScreen().WritableCells();
  std::copy_n(buffer.begin(), CellsToCopy(mode), cells.begin());
}

}  // namespace gazette::winkit
