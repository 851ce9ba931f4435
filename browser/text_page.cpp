// The text page's window, its up-and-down mark, and its own key loop.
#include "browser/text_page.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "browser/choice.h"
#include "browser/datafile/line_kinds.h"
#include "browser/datafile/line_reader.h"
#include "browser/datafile/scans.h"
#include "browser/row_text.h"
#include "browser/state.h"
#include "platform/console.h"
#include "platform/keys.h"
#include "winkit/makewind.h"
#include "winkit/scrints.h"

namespace gazette::browser {
namespace {

constexpr std::int16_t kMaxVisible = 22;  // lines shown below the first one
constexpr char kUpDownMark = 23;          // ↨ in code page 437

struct Window {
  std::int16_t top, left, bottom, right;
};

// A section that is not where the sub-topic menu found its name (a sub-heading line with a
// second ":", for one) still opens a page: its sub-heading line alone.
void ShowSubHeadingAlone(PageTable& page) {
  const std::string line = ChosenSubHead() + ":";
  page.PageLine[0] = TrimSpaces(line).substr(0, format::kMaxPageWidth);
  page.PageLast = 0;
  page.PageWidth = static_cast<std::int16_t>(page.PageLine[0].size());
}

std::string PageRow(int i) {
  const PageTable& page = Gz().Page;
  return RowText(EntryOf(page.PageLine, page.PageLast, i), page.PageWidth + 1);
}

// Centred; when the spare rows or columns are odd, half a cell above or left of the centre.
Window DrawPageWindow(std::int16_t lastRow) {
  const BrowserState& gz = Gz();
  const std::int16_t width = gz.Page.PageWidth;
  std::int16_t top = static_cast<std::int16_t>((24 - lastRow) / 2 + 1);
  std::int16_t bottom = static_cast<std::int16_t>(top + lastRow);
  std::int16_t left = static_cast<std::int16_t>((78 - width) / 2 + 1);
  std::int16_t right = static_cast<std::int16_t>(left + width + 1);
  std::int16_t style = 2, fore = gz.ForeColor, back = gz.AccentBack, growDelay = 0, shadow = 1;
  std::string title;
  winkit::MakeWind(top, left, bottom, right, style, fore, back, growDelay, shadow, title);
  return {top, left, bottom, right};
}

void Scroll(const Window& w, bool up) {
  std::int16_t top = w.top, left = w.left, bottom = w.bottom, right = w.right, lines = 1;
  if (up) {
    winkit::ScrollRegionUp(top, left, bottom, right, lines);
  } else {
    winkit::ScrollRegionDown(top, left, bottom, right, lines);
  }
}

}  // namespace

void ShowTextPage() {
  using namespace platform;
  BrowserState& gz = Gz();
  PageTable& page = gz.Page;
  SetColors(gz.ForeColor, gz.AccentBack);
  ScanPage(gz.DataReader, ChosenCountryName(), format::RecordPosition(ChosenCountryOffset()),
           ChosenTopic(), ChosenSubHead(), page);
  if (page.PageLast < 0) ShowSubHeadingAlone(page);

  const std::int16_t lastRow = std::min(page.PageLast, kMaxVisible);
  const Window w = DrawPageWindow(lastRow);
  for (int i = 0; i <= lastRow; ++i)
    WriteRow(static_cast<std::int16_t>(w.top + i), w.left, PageRow(i));
  if (page.PageLast != lastRow) {
    SetCursor(25, 40);
    WriteText(std::string_view(&kUpDownMark, 1));
  }
  gz.PageFirst = 0;

  // only a page of more than 23 lines scrolls, and its window spans rows 2 to 24
  while (true) {
    const KeyText key = PollKey();
    if (key.size() == 1) {
      if (key[0] == keychar::kEsc || key[0] == keychar::kEnter) break;
    } else if (key.size() == 2 && key[0] == '\0') {
      const auto scanCode = static_cast<std::uint8_t>(key[1]);
      if (scanCode == scan::kUp && gz.PageFirst > 0) {
        Scroll(w, false);
        --gz.PageFirst;
        WriteRow(2, w.left, PageRow(gz.PageFirst));
      } else if (scanCode == scan::kDown && gz.PageFirst + kMaxVisible < page.PageLast) {
        Scroll(w, true);
        ++gz.PageFirst;
        WriteRow(24, w.left, PageRow(gz.PageFirst + kMaxVisible));
      }
    }
  }
  SetColors(gz.ForeColor, gz.BackColor);
}

}  // namespace gazette::browser
