// The topic menu's window, rows and key loop. Every topic has a row, so the menu never scrolls.
#include "browser/topic_menu.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "browser/choice.h"
#include "browser/disk_select.h"
#include "browser/menu_window.h"
#include "browser/row_text.h"
#include "browser/subtopic_menu.h"
#include "datafile/levels.h"

namespace gazette::browser {
namespace {

// What a record without a topic shows on the menu's one row.
constexpr std::string_view kNoTopics = "(no topics)";

// A topic's row fills the interior; a topic longer than the menu is wide is cut to its width.
std::string TopicRow(const datafile::TopicTable& topics, int i) {
  const std::string_view topic = EntryOf(topics.TopicName, topics.TopicLast, i);
  return RowText(topic.substr(0, static_cast<std::size_t>(std::max<int>(topics.TopicWidth, 0))),
                 topics.TopicWidth + 1);
}

// Right of the country list's frame, its rows filling the interior; every topic has a row.
MenuShape TopicShape(const BrowserState& state, std::int16_t width, std::int16_t lastRow) {
  return {.left = static_cast<std::int16_t>(state.Data.Index().NameWidth + 5),
          .width = static_cast<std::int16_t>(width + 2),
          .rowWidth = static_cast<std::int16_t>(width + 2),
          .lastRow = lastRow,
          .title = ChosenCountryName(state)};
}

}  // namespace

void ShowTopicMenu(BrowserState& state) {
  SelectDataDisk(state);
  datafile::ReadTopics(state.Data, state.CountryChoice, state.Topics);
  const datafile::TopicTable& topics = state.Topics;
  const auto row = [&topics](int i) { return TopicRow(topics, i); };
  std::int16_t first = 0;  // the menu never scrolls
  if (topics.TopicLast < 0) {
    // a record in which no topic was found shows one unselectable row
    const auto width =
        std::max<std::int16_t>(topics.TopicWidth, static_cast<std::int16_t>(kNoTopics.size()));
    MenuWindow(state, TopicShape(state, width, 0), row, state.TopicLeft, first, state.TopicChoice)
        .ShowOnlyRow(kNoTopics);
    return;
  }
  MenuWindow menu(state, TopicShape(state, topics.TopicWidth, topics.TopicLast), row,
                  state.TopicLeft, first, state.TopicChoice);
  menu.DrawFrame();
  state.TopicChoice = 0;
  menu.DrawRows();
  menu.Run(topics.TopicLast, {.open = [&state] { ShowSubTopicMenu(state); }});
}

}  // namespace gazette::browser
