// The text page's window, its up-and-down mark, its own key loop, the match a search found shown
// in the highlight colours, and the same section in the other editions of a shelf.
#include "browser/text_page.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "browser/choice.h"
#include "browser/compare_menu.h"
#include "browser/edition_steps.h"
#include "browser/row_text.h"
#include "browser/saved_screen.h"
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

// What the window shows: a page, the match a search found in it, the lines that changed since
// the page shown before, and the edition it comes from once Left or Right was used.
struct PageView {
  const datafile::PageTable* page = nullptr;
  std::span<const datafile::MatchSpan> match;
  const std::vector<bool>* changed = nullptr;
  std::string title;

  // The interior's width less 2: the page's, and room for the title in the top edge.
  std::int16_t Width() const {
    return std::max<std::int16_t>(page->PageWidth, static_cast<std::int16_t>(title.size()));
  }
  bool Changed(int i) const {
    return changed != nullptr && i >= 0 && static_cast<std::size_t>(i) < changed->size() &&
           (*changed)[static_cast<std::size_t>(i)];
  }
};

// Writes line i at (screenRow, left): a changed line, and the line's part of the match, in the
// highlight colours, every byte as its glyph; the row text's first column is the space before
// the line.
void WritePageLine(const BrowserState& state, const PageView& view, std::int16_t screenRow,
                   std::int16_t left, int i) {
  using namespace platform;
  const datafile::PageTable& page = *view.page;
  const std::string& line = EntryOf(page.PageLine, page.PageLast, i);
  WriteRow(screenRow, left, RowText(line, view.Width() + 1));
  if (view.Changed(i) && !line.empty()) {
    WriteHighlighted(state, screenRow, static_cast<std::int16_t>(left + 1), line);
    SetColors(state.ForeColor, state.AccentBack);
  }
  for (const datafile::MatchSpan& span : view.match) {
    if (span.line != i || span.column < 0 || static_cast<std::size_t>(span.column) >= line.size())
      continue;
    WriteHighlighted(state, screenRow, static_cast<std::int16_t>(left + 1 + span.column),
                     std::string_view(line).substr(static_cast<std::size_t>(span.column),
                                                   static_cast<std::size_t>(span.length)));
    SetColors(state.ForeColor, state.AccentBack);
  }
}

// Centred; when the spare rows or columns are odd, half a cell above or left of the centre.
winkit::Interior DrawPageWindow(const BrowserState& state, const PageView& view,
                                std::int16_t lastRow) {
  const std::int16_t width = view.Width();
  const auto top = static_cast<std::int16_t>((24 - lastRow) / 2 + 1);
  const auto left = static_cast<std::int16_t>((78 - width) / 2 + 1);
  return winkit::DrawWindow({.top = top,
                             .left = left,
                             .bottom = static_cast<std::int16_t>(top + lastRow),
                             .right = static_cast<std::int16_t>(left + width + 1),
                             .fore = state.ForeColor,
                             .back = state.AccentBack,
                             .shadow = true,
                             .title = view.title});
}

void Scroll(const winkit::Interior& w, winkit::ScrollDirection direction) {
  winkit::ScrollRegion(direction, w.top, w.left, w.bottom, w.right, 1);
}

// The first line on screen for a page whose match begins on line `line`: the page's start when
// the line is among its first 23, else that line on the first row, as far as the page goes.
std::int16_t FirstLineFor(int line, std::int16_t pageLast) {
  if (line <= kMaxVisible) return 0;
  return static_cast<std::int16_t>(std::min(line, pageLast - kMaxVisible));
}

// The window with the lines from PageFirst on, and the mark of a page longer than the window.
winkit::Interior DrawPage(const BrowserState& state, const PageView& view) {
  using namespace platform;
  const datafile::PageTable& page = *view.page;
  const std::int16_t lastRow = std::min(page.PageLast, kMaxVisible);
  const winkit::Interior w = DrawPageWindow(state, view, lastRow);
  for (int i = 0; i <= lastRow; ++i)
    WritePageLine(state, view, static_cast<std::int16_t>(w.top + i), w.left, state.PageFirst + i);
  if (page.PageLast != lastRow) {
    SetCursor(25, 40);
    WriteText(std::string_view(&kUpDownMark, 1));
  }
  return w;
}

void ShowPage(BrowserState& state, int entry, std::string_view topic, std::string_view subHead,
              std::span<const datafile::MatchSpan> match, bool comparable) {
  using namespace platform;
  datafile::PageTable& page = state.Page;
  SetColors(state.ForeColor, state.AccentBack);
  datafile::ReadPage(state.Data, entry, topic, subHead, page);

  // Left and Right step through the editions on the shelf the database sits on, if any
  std::optional<EditionSteps> editions;
  if (state.Editions.Count() > 1 && state.Edition < state.Editions.Count()) {
    editions.emplace(state.Editions, state.Edition, entry, topic, subHead, page);
  }
  PageView view{.page = &page, .match = match, .changed = nullptr, .title = ""};
  state.PageFirst = match.empty() ? 0 : FirstLineFor(match.front().line, page.PageLast);
  winkit::Interior w = DrawPage(state, view);

  // only a page of more than 23 lines scrolls, and its window spans rows 2 to 24
  while (true) {
    const KeyText key = PollKey();
    if (key.size() == 1) {
      if (key[0] == keychar::kEsc || key[0] == keychar::kEnter) break;
      // "=" compares the page's section across the database, as in the sub-topic menu
      if (comparable && key[0] == static_cast<char>(cursor::kCompareCode)) {
        ShowComparison(state, topic, subHead);
        SetColors(state.ForeColor, state.AccentBack);
      }
    } else if (key.size() == 2 && key[0] == '\0') {
      const auto scanCode = static_cast<std::uint8_t>(key[1]);
      const std::int16_t pageLast = view.page->PageLast;
      if (scanCode == scan::kUp && state.PageFirst > 0) {
        Scroll(w, winkit::ScrollDirection::Down);
        --state.PageFirst;
        WritePageLine(state, view, 2, w.left, state.PageFirst);
      } else if (scanCode == scan::kDown && state.PageFirst + kMaxVisible < pageLast) {
        Scroll(w, winkit::ScrollDirection::Up);
        ++state.PageFirst;
        WritePageLine(state, view, 24, w.left, state.PageFirst + kMaxVisible);
      } else if ((scanCode == scan::kLeft || scanCode == scan::kRight) && editions &&
                 editions->Step(scanCode == scan::kLeft ? -1 : 1)) {
        // the other edition's page in place of this one, over the screen below it
        RestoreScreenBelow(state);
        view = {
            .page = &editions->Page(),
            .match = editions->InOpenedEdition() ? match : std::span<const datafile::MatchSpan>(),
            .changed = &editions->Changed(),
            .title = editions->Date()};
        state.PageFirst = std::min<std::int16_t>(
            state.PageFirst, std::max<std::int16_t>(0, view.page->PageLast - kMaxVisible));
        w = DrawPage(state, view);
      }
    }
  }
  SetColors(state.ForeColor, state.BackColor);
}

}  // namespace

void ShowTextPage(BrowserState& state) {
  ShowPage(state, state.CountryChoice, ChosenTopic(state), ChosenSubHead(state), {}, true);
}

void ShowFoundPage(BrowserState& state, int entry, std::string_view topic, std::string_view subHead,
                   std::span<const datafile::MatchSpan> match, bool comparable) {
  ShowPage(state, entry, topic, subHead, match, comparable);
}

}  // namespace gazette::browser
