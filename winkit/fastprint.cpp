// Runs of cells written straight into the display memory.
#include "winkit/fastprint.h"

#include "platform/screen.h"

namespace gazette::winkit {

void FastPrint(std::string_view text, std::int16_t row, std::int16_t col, std::int16_t attr) {
  using namespace platform;
  const auto attribute = static_cast<std::uint8_t>(attr & 0xFF);
  // addressed as display memory is: a run past the last column goes on in the next row, and
  // cells before the first or past the last are not written
  int index = (row - 1) * kScreenCols + (col - 1);
  Screen& screen = TheScreen();
  for (const char c : text) {
    screen.PutIndex(index++, MakeCell(static_cast<std::uint8_t>(c), attribute));
  }
}

}  // namespace gazette::winkit
