// The text page's window, its up-and-down mark, its own key loop, and the match a search found
// shown in the highlight colours.
#include "browser/text_page.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "browser/choice.h"
#include "browser/compare_menu.h"
#include "browser/row_text.h"
#include "browser/state.h"
#include "cursor/cursor.h"
#include "datafile/levels.h"
#include "datafile/line_reader.h"
#include "platform/console.h"
#include "platform/keys.h"
#include "winkit/makewind.h"
#include "winkit/scrints.h"

namespace gazette::browser {
namespace {

constexpr std::int16_t kMaxVisible = 22;  // lines shown below the first one
constexpr char kUpDownMark = 23;          // ↨ in code page 437

std::string PageRow(int i) {
  const datafile::PageTable& page = TheState().Page;
  return RowText(EntryOf(page.PageLine, page.PageLast, i), page.PageWidth + 1);
}

// Writes line i at (screenRow, left), its part of the match in the highlight colours, every byte
// as its glyph; the row text's first column is the space before the line.
void WritePageLine(std::int16_t screenRow, std::int16_t left, int i,
                   std::span<const datafile::MatchSpan> match) {
  using namespace platform;
  const BrowserState& state = TheState();
  WriteRow(screenRow, left, PageRow(i));
  const std::string& line = EntryOf(state.Page.PageLine, state.Page.PageLast, i);
  for (const datafile::MatchSpan& span : match) {
    if (span.line != i || span.column < 0 || static_cast<std::size_t>(span.column) >= line.size())
      continue;
    WriteHighlighted(screenRow, static_cast<std::int16_t>(left + 1 + span.column),
                     std::string_view(line).substr(static_cast<std::size_t>(span.column),
                                                   static_cast<std::size_t>(span.length)));
    SetColors(state.ForeColor, state.AccentBack);
  }
}

// Centred; when the spare rows or columns are odd, half a cell above or left of the centre.
winkit::Interior DrawPageWindow(std::int16_t lastRow) {
  const BrowserState& state = TheState();
  const std::int16_t width = state.Page.PageWidth;
  const auto top = static_cast<std::int16_t>((24 - lastRow) / 2 + 1);
  const auto left = static_cast<std::int16_t>((78 - width) / 2 + 1);
  return winkit::DrawWindow({.top = top,
                             .left = left,
                             .bottom = static_cast<std::int16_t>(top + lastRow),
                             .right = static_cast<std::int16_t>(left + width + 1),
                             .fore = state.ForeColor,
                             .back = state.AccentBack,
                             .shadow = true});
}

void Scroll(const winkit::Interior& w, bool up) {
  std::int16_t top = w.top, left = w.left, bottom = w.bottom, right = w.right, lines = 1;
  if (up) {
    winkit::ScrollRegionUp(top, left, bottom, right, lines);
  } else {
    winkit::ScrollRegionDown(top, left, bottom, right, lines);
  }
}

// The first line on screen for a page whose match begins on line `line`: the page's start when
// the line is among its first 23, else that line on the first row, as far as the page goes.
std::int16_t FirstLineFor(int line, std::int16_t pageLast) {
  if (line <= kMaxVisible) return 0;
  return static_cast<std::int16_t>(std::min(line, pageLast - kMaxVisible));
}

void ShowPage(int entry, std::string_view topic, std::string_view subHead,
              std::span<const datafile::MatchSpan> match, bool comparable) {
  using namespace platform;
  BrowserState& state = TheState();
  datafile::PageTable& page = state.Page;
  SetColors(state.ForeColor, state.AccentBack);
  datafile::ReadPage(state.Data, entry, topic, subHead, page);

  const std::int16_t lastRow = std::min(page.PageLast, kMaxVisible);
  const winkit::Interior w = DrawPageWindow(lastRow);
  state.PageFirst = match.empty() ? 0 : FirstLineFor(match.front().line, page.PageLast);
  for (int i = 0; i <= lastRow; ++i)
    WritePageLine(static_cast<std::int16_t>(w.top + i), w.left, state.PageFirst + i, match);
  if (page.PageLast != lastRow) {
    SetCursor(25, 40);
    WriteText(std::string_view(&kUpDownMark, 1));
  }

  // only a page of more than 23 lines scrolls, and its window spans rows 2 to 24
  while (true) {
    const KeyText key = PollKey();
    if (key.size() == 1) {
      if (key[0] == keychar::kEsc || key[0] == keychar::kEnter) break;
      // "=" compares the page's section across the database, as in the sub-topic menu
      if (comparable && key[0] == static_cast<char>(cursor::kCompareCode)) {
        ShowComparison(topic, subHead);
        SetColors(state.ForeColor, state.AccentBack);
      }
    } else if (key.size() == 2 && key[0] == '\0') {
      const auto scanCode = static_cast<std::uint8_t>(key[1]);
      if (scanCode == scan::kUp && state.PageFirst > 0) {
        Scroll(w, false);
        --state.PageFirst;
        WritePageLine(2, w.left, state.PageFirst, match);
      } else if (scanCode == scan::kDown && state.PageFirst + kMaxVisible < page.PageLast) {
        Scroll(w, true);
        ++state.PageFirst;
        WritePageLine(24, w.left, state.PageFirst + kMaxVisible, match);
      }
    }
  }
  SetColors(state.ForeColor, state.BackColor);
}

}  // namespace

void ShowTextPage() {
  ShowPage(TheState().CountryChoice, ChosenTopic(), ChosenSubHead(), {}, true);
}

void ShowFoundPage(int entry, std::string_view topic, std::string_view subHead,
                   std::span<const datafile::MatchSpan> match, bool comparable) {
  ShowPage(entry, topic, subHead, match, comparable);
}

}  // namespace gazette::browser
