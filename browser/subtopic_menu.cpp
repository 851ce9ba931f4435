// The sub-topic menu's placement, rows and key loop, scrolling a line at a time past 23 rows.
#include "browser/subtopic_menu.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "browser/choice.h"
#include "browser/follow_choice.h"
#include "browser/menu_loop.h"
#include "browser/row_text.h"
#include "browser/selection.h"
#include "browser/state.h"
#include "browser/text_page.h"
#include "datafile/levels.h"
#include "winkit/makewind.h"

namespace gazette::browser {
namespace {

constexpr std::int16_t kFirstRow = 2;
constexpr std::int16_t kMaxVisible = 22;  // rows shown below the first one
constexpr std::int16_t kLastTextColumn = 79;
// What a topic without a sub-heading shows on the menu's one row.
constexpr std::string_view kNoSubHeads = "(no sub-headings)";

// The rows' width and the last of the visible rows (V: rows 2 to V + 2).
struct Layout {
  std::int16_t width = 0;
  std::int16_t lastRow = 0;
};

// Draws the window for rows of text `width` wide: it starts right of the topic menu's frame,
// unless its text would pass column 79, and is then pulled left over the topic menu.
Layout PlaceWindow(std::int16_t width, std::int16_t lastRow) {
  BrowserState& state = TheState();
  state.SubHeadLeft =
      static_cast<std::int16_t>(state.Topics.TopicWidth + state.Data.Index().NameWidth + 9);
  if (state.SubHeadLeft + width > kLastTextColumn) {
    state.SubHeadLeft = static_cast<std::int16_t>(kLastTextColumn - width);
  }
  // the rows below start where the window's clamp put its left edge
  state.SubHeadLeft =
      winkit::DrawWindow({.top = kFirstRow,
                          .left = state.SubHeadLeft,
                          .bottom = static_cast<std::int16_t>(lastRow + kFirstRow),
                          .right = static_cast<std::int16_t>(width + state.SubHeadLeft + 1),
                          .fore = state.ForeColor,
                          .back = state.BackColor,
                          .title = ChosenTopic()})
          .left;
  return {width, lastRow};
}

// A row is one column narrower than the interior, unless the window's right edge was lowered.
std::string SubHeadRow(int i) {
  const datafile::SubHeadTable& table = TheState().SubHeads;
  return RowText(EntryOf(table.SubHeadName, table.SubHeadLast, i), table.SubHeadWidth);
}

std::int16_t ScreenRowOf(int i) {
  return static_cast<std::int16_t>(i - TheState().SubHeadFirst + kFirstRow);
}

void WriteSubHead(int i) { WriteRow(ScreenRowOf(i), TheState().SubHeadLeft, SubHeadRow(i)); }

void WriteVisibleRows(const Layout& layout) {
  for (int row = 0; row <= layout.lastRow; ++row) WriteSubHead(TheState().SubHeadFirst + row);
}

void HighlightChoice() {
  const BrowserState& state = TheState();
  WriteHighlighted(ScreenRowOf(state.SubHeadChoice), state.SubHeadLeft,
                   SubHeadRow(state.SubHeadChoice));
}

// The highlight left the visible rows: they scroll by one line, exactly the columns of the row
// text, or are all drawn anew from the new `SubHeadFirst`.
void FollowHighlight(const Layout& layout, std::int16_t previous) {
  BrowserState& state = TheState();
  const RowRegion rows{kFirstRow, state.SubHeadLeft,
                       static_cast<std::int16_t>(layout.lastRow + kFirstRow),
                       static_cast<std::int16_t>(layout.width + state.SubHeadLeft), kMaxVisible};
  if (FollowChoice(state.SubHeadChoice, previous, state.SubHeadFirst, rows))
    WriteVisibleRows(layout);
}

// A topic in which no sub-heading was found shows one unselectable row; only Esc leaves it.
void ShowNoSubHeads() {
  BrowserState& state = TheState();
  const auto width = std::max<std::int16_t>(state.SubHeads.SubHeadWidth,
                                            static_cast<std::int16_t>(kNoSubHeads.size()));
  PlaceWindow(width, 0);
  WriteRow(kFirstRow, state.SubHeadLeft, RowText(kNoSubHeads, width));
  WaitForEsc();
}

}  // namespace

void ShowSubTopicMenu() {
  BrowserState& state = TheState();
  datafile::ReadSubHeads(state.Data, state.CountryChoice, ChosenTopic(), state.SubHeads);
  state.SubHeadFirst = 0;
  state.SubHeadChoice = 0;
  if (state.SubHeads.SubHeadLast < 0) {
    ShowNoSubHeads();
    return;
  }

  const Layout layout =
      PlaceWindow(state.SubHeads.SubHeadWidth, std::min(state.SubHeads.SubHeadLast, kMaxVisible));
  WriteVisibleRows(layout);
  HighlightChoice();
  RunMenu({.choice = state.SubHeadChoice,
           .last = state.SubHeads.SubHeadLast,
           .writePlain = WriteSubHead,
           .highlight = HighlightChoice,
           .follow = [&layout](std::int16_t previous) { FollowHighlight(layout, previous); },
           .open = ShowTextPage});
}

}  // namespace gazette::browser
