// Scrolling a rectangle of the display memory by whole lines.
#include "winkit/scrints.h"

#include <algorithm>
#include <utility>

#include "platform/screen.h"

namespace gazette::winkit {
namespace {

constexpr platform::Cell kFill = platform::MakeCell(' ', 0x07);

void Scroll(bool up, std::int16_t& top, std::int16_t& left, std::int16_t& bottom,
            std::int16_t& right, std::int16_t lines) {
  using namespace platform;
  if (top > bottom) std::swap(top, bottom);
  if (left > right) std::swap(left, right);
  if (top < 1 || left < 1 || bottom > 43 || right > 80) return;
  // rows up to 43 pass the test, but only the screen's 25 exist: the region is clipped to them
  const int last = std::min<int>(bottom, kScreenRows);
  if (top > last) return;
  const int height = last - top + 1;
  int count = lines & 0xFF;                          // a line count is one byte wide
  if (count == 0 || count > height) count = height;  // 0 blanks the whole region
  // rows and columns are inside the screen by now: each row's span is copied or filled whole
  auto& cells = TheScreen().WritableCells();
  const auto span = [&cells, left](int row) {
    return cells.begin() + (row - 1) * kScreenCols + (left - 1);
  };
  const int width = right - left + 1;
  auto copyRow = [&](int to, int from) { std::copy_n(span(from), width, span(to)); };
  auto blankRow = [&](int row) { std::fill_n(span(row), width, kFill); };
  if (up) {
    for (int row = top; row + count <= last; ++row) copyRow(row, row + count);
    for (int row = last - count + 1; row <= last; ++row) blankRow(row);
  } else {
    for (int row = last; row - count >= top; --row) copyRow(row, row - count);
    for (int row = top; row < top + count; ++row) blankRow(row);
  }
}

}  // namespace

void ScrollRegionUp(std::int16_t& top, std::int16_t& left, std::int16_t& bottom,
                    std::int16_t& right, std::int16_t lines) {
  Scroll(true, top, left, bottom, right, lines);
}

void ScrollRegionDown(std::int16_t& top, std::int16_t& left, std::int16_t& bottom,
                      std::int16_t& right, std::int16_t lines) {
  Scroll(false, top, left, bottom, right, lines);
}

void ScrollRegion(ScrollDirection direction, std::int16_t top, std::int16_t left,
                  std::int16_t bottom, std::int16_t right, std::int16_t lines) {
  Scroll(direction == ScrollDirection::Up, top, left, bottom, right, lines);
}

}  // namespace gazette::winkit
