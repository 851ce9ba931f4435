// Fuzz target for what the screen shows of data lines: the text page of one section whose body
// is the input, scrolled by keys the input chooses. The input:
//   byte 0       K, the number of keys before the Esc that closes the page (taken modulo 64)
//   K bytes      each a key: bit 0 clear Down, set Up
//   the rest     the section's body, as it stands in the data file after its sub-heading line
// Whatever the bytes of the lines, every cell the page writes must lie within its window: the
// frame around the lines the scan found, and the shadow left of and below it. Every other cell
// holds what it held before the page opened, at every update of the screen.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "browser/start_files.h"
#include "browser/state.h"
#include "browser/text_page.h"
#include "datafile/format.h"
#include "fuzz/fuzz_support.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "support/headless_backend.h"

namespace gazette::fuzz {
namespace {

using platform::Screen;

// A cell of its own in every place, so that a cell moved or written over shows.
platform::Cell PatternCell(int row, int col) {
  return platform::MakeCell(static_cast<std::uint8_t>(0x80 + (row * 80 + col) % 0x7F), 0x07);
}

// The rows and columns the page may write: its frame and its shadow, as the page lays them out
// for the lines found (centred, at most 23 rows shown, a shadow one column left and one row below).
struct Allowed {
  int top, left, bottom, right;
  bool Holds(int row, int col) const {
    return row >= top && row <= bottom && col >= left && col <= right;
  }
};

Allowed PageArea(const datafile::PageTable& page) {
  const int last = std::min<int>(std::max<int>(page.PageLast, 0), 22);
  const int width = page.PageWidth;
  const int top = (24 - last) / 2 + 1;
  const int left = (78 - width) / 2 + 1;
  return {top - 1, std::max(1, left - 2), top + last + 2, left + width + 2};
}

void CheckOutsideUntouched(const datafile::PageTable& page, const Screen& screen) {
  const Allowed allowed = PageArea(page);
  for (int row = 1; row <= platform::kScreenRows; ++row) {
    for (int col = 1; col <= platform::kScreenCols; ++col) {
      if (allowed.Holds(row, col)) continue;
      Check(screen.At(row, col) == PatternCell(row, col), "a cell outside the page's window");
    }
  }
}

}  // namespace
}  // namespace gazette::fuzz

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  gazette::fuzz::AbsolutePaths(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace gazette;
  fuzz::EnterPrivateFolder("page_window_fuzz");
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::size_t at = 0;
  const unsigned keys = input.empty() ? 0 : static_cast<unsigned char>(input[at++]) % 64;
  platform::HeadlessBackend backend;
  for (unsigned i = 0; i < keys; ++i) {
    const bool up = at < input.size() && (static_cast<unsigned char>(input[at++]) & 1) != 0;
    backend.PressExtended(up ? platform::scan::kUp : platform::scan::kDown);
  }
  backend.Press(platform::CharacterKey(platform::keychar::kEsc));
  const std::string_view body = input.substr(std::min(at, input.size()));
  fuzz::WriteFile(format::kFirstDataFileName,
                  "\r\n:Atlantis Geography\r\nClimate:\r\n" + std::string(body) + "\r\n:END:\r\n");

  platform::UseBackend(&backend);
  platform::ResetConsole();
  for (int row = 1; row <= platform::kScreenRows; ++row) {
    for (int col = 1; col <= platform::kScreenCols; ++col)
      platform::TheScreen().Put(row, col, fuzz::PatternCell(row, col));
  }
  browser::BrowserState state;
  state.Data.Index().CountryName[0] = "Atlantis";
  state.Data.Index().CountryOffset[0] = 2;
  state.Data.Index().CountryLast = 0;
  state.Topics.TopicName[0] = "Geography";
  state.Topics.TopicLast = 0;
  state.SubHeads.SubHeadName[0] = "Climate";
  state.SubHeads.SubHeadLast = 0;
  platform::CloseAll();
  browser::OpenDataFiles(state);
  backend.OnPresent(
      [&state](const platform::Screen& shown) { fuzz::CheckOutsideUntouched(state.Page, shown); });

  browser::ShowTextPage(state);
  fuzz::CheckOutsideUntouched(state.Page, platform::TheScreen());
  backend.OnPresent({});
  platform::UseBackend(nullptr);
  platform::CloseAll();
  return 0;
}
