// The sub-topic menu's placement, rows and key loop, scrolling a line at a time past 23 rows.
#include "browser/subtopic_menu.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "browser/choice.h"
#include "browser/compare_menu.h"
#include "browser/menu_window.h"
#include "browser/row_text.h"
#include "browser/text_page.h"
#include "datafile/levels.h"

namespace gazette::browser {
namespace {

constexpr std::int16_t kMaxVisible = 22;  // rows shown below the first one
// What a topic without a sub-heading shows on the menu's one row.
constexpr std::string_view kNoSubHeads = "(no sub-headings)";

// A row is one column narrower than the interior, unless the window's right edge was lowered.
std::string SubHeadRow(const datafile::SubHeadTable& table, int i) {
  return RowText(EntryOf(table.SubHeadName, table.SubHeadLast, i), table.SubHeadWidth);
}

// For rows of text `width` wide: it starts right of the topic menu's frame, unless its text would
// pass column 79, and is then pulled left over the topic menu.
MenuShape SubHeadShape(const BrowserState& state, std::int16_t width, std::int16_t lastRow) {
  return {
      .left = static_cast<std::int16_t>(state.Topics.TopicWidth + state.Data.Index().NameWidth + 9),
      .width = static_cast<std::int16_t>(width + 2),
      .rowWidth = static_cast<std::int16_t>(width + 1),
      .lastRow = lastRow,
      .title = ChosenTopic(state),
      .pullLeft = true};
}

}  // namespace

void ShowSubTopicMenu(BrowserState& state) {
  datafile::ReadSubHeads(state.Data, state.CountryChoice, ChosenTopic(state), state.SubHeads);
  const datafile::SubHeadTable& subHeads = state.SubHeads;
  const auto row = [&subHeads](int i) { return SubHeadRow(subHeads, i); };
  state.SubHeadFirst = 0;
  state.SubHeadChoice = 0;
  if (subHeads.SubHeadLast < 0) {
    // a topic in which no sub-heading was found shows one unselectable row
    const auto width = std::max<std::int16_t>(subHeads.SubHeadWidth,
                                              static_cast<std::int16_t>(kNoSubHeads.size()));
    MenuWindow(state, SubHeadShape(state, width, 0), row, state.SubHeadLeft, state.SubHeadFirst,
               state.SubHeadChoice)
        .ShowOnlyRow(kNoSubHeads);
    return;
  }
  MenuWindow menu(
      state,
      SubHeadShape(state, subHeads.SubHeadWidth, std::min(subHeads.SubHeadLast, kMaxVisible)), row,
      state.SubHeadLeft, state.SubHeadFirst, state.SubHeadChoice);
  menu.DrawFrame();
  menu.DrawRows();
  menu.Run(
      subHeads.SubHeadLast,
      {.open = [&state] { ShowTextPage(state); },
       .compare = [&state] { ShowComparison(state, ChosenTopic(state), ChosenSubHead(state)); }});
}

}  // namespace gazette::browser
