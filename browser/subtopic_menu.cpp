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
#include "browser/state.h"
#include "browser/text_page.h"
#include "datafile/levels.h"

namespace gazette::browser {
namespace {

constexpr std::int16_t kMaxVisible = 22;  // rows shown below the first one
// What a topic without a sub-heading shows on the menu's one row.
constexpr std::string_view kNoSubHeads = "(no sub-headings)";

// A row is one column narrower than the interior, unless the window's right edge was lowered.
std::string SubHeadRow(int i) {
  const datafile::SubHeadTable& table = TheState().SubHeads;
  return RowText(EntryOf(table.SubHeadName, table.SubHeadLast, i), table.SubHeadWidth);
}

// For rows of text `width` wide: it starts right of the topic menu's frame, unless its text would
// pass column 79, and is then pulled left over the topic menu.
MenuShape SubHeadShape(std::int16_t width, std::int16_t lastRow) {
  const BrowserState& state = TheState();
  return {
      .left = static_cast<std::int16_t>(state.Topics.TopicWidth + state.Data.Index().NameWidth + 9),
      .width = static_cast<std::int16_t>(width + 2),
      .rowWidth = static_cast<std::int16_t>(width + 1),
      .lastRow = lastRow,
      .title = ChosenTopic(),
      .pullLeft = true};
}

}  // namespace

void ShowSubTopicMenu() {
  BrowserState& state = TheState();
  datafile::ReadSubHeads(state.Data, state.CountryChoice, ChosenTopic(), state.SubHeads);
  const datafile::SubHeadTable& subHeads = state.SubHeads;
  state.SubHeadFirst = 0;
  state.SubHeadChoice = 0;
  if (subHeads.SubHeadLast < 0) {
    // a topic in which no sub-heading was found shows one unselectable row
    const auto width = std::max<std::int16_t>(subHeads.SubHeadWidth,
                                              static_cast<std::int16_t>(kNoSubHeads.size()));
    MenuWindow(SubHeadShape(width, 0), SubHeadRow, state.SubHeadLeft, state.SubHeadFirst,
               state.SubHeadChoice)
        .ShowOnlyRow(kNoSubHeads);
    return;
  }
  MenuWindow menu(SubHeadShape(subHeads.SubHeadWidth, std::min(subHeads.SubHeadLast, kMaxVisible)),
                  SubHeadRow, state.SubHeadLeft, state.SubHeadFirst, state.SubHeadChoice);
  menu.DrawFrame();
  menu.DrawRows();
  menu.Run(subHeads.SubHeadLast, {.open = ShowTextPage, .compare = [] {
                                    ShowComparison(ChosenTopic(), ChosenSubHead());
                                  }});
}

}  // namespace gazette::browser
