// What the browser's screens should look like on a UTF-8 terminal, built from the program's own
// tables so that the tests follow the banner's wording and the code page's glyphs.
#include "tests/e2e/gazette_screens.h"

#include <chrono>

#include "browser/banner.h"
#include "platform/cp437.h"

namespace gazette::e2e {
namespace {

constexpr int kCols = 80;
constexpr int kRows = 25;

std::string Repeat(std::string_view glyph, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += glyph;
  return out;
}

}  // namespace

std::string Glyphs(std::string_view cp437) { return platform::Cp437ToUtf8(cp437); }

std::vector<std::string> TitleScreenRows() {
  std::vector<std::string> rows;
  rows.push_back("╔" + Repeat("═", kCols - 2) + "╗");
  for (const browser::BannerRow& banner : browser::BannerTable()) {
    std::string text = browser::BannerRowText(banner);
    text.resize(kCols - 2, ' ');
    rows.push_back("║" + Glyphs(text) + "║");
  }
  rows.push_back("╚" + Repeat("═", kCols - 2) + "╝");
  rows.resize(kRows);
  return rows;
}

testing::AssertionResult AwaitTitleScreen(PtySession& s) {
  using namespace std::chrono_literals;
  const std::vector<std::string> title = TitleScreenRows();
  const bool shown = s.WaitFor(
      [&] {
        for (int row = 1; row <= kRows; ++row) {
          if (s.Row(row) != title[static_cast<std::size_t>(row - 1)]) return false;
        }
        return true;
      },
      10s);
  if (shown) return testing::AssertionSuccess();
  return testing::AssertionFailure() << s.Dump();
}

}  // namespace gazette::e2e
