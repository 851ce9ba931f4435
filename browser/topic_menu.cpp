// The topic menu's window, rows and key loop. Every topic has a row, so the menu never scrolls.
#include "browser/topic_menu.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "browser/choice.h"
#include "browser/disk_select.h"
#include "browser/menu_loop.h"
#include "browser/row_text.h"
#include "browser/selection.h"
#include "browser/state.h"
#include "browser/subtopic_menu.h"
#include "datafile/levels.h"
#include "winkit/makewind.h"

namespace gazette::browser {
namespace {

constexpr std::int16_t kFirstRow = 2;
// What a record without a topic shows on the menu's one row.
constexpr std::string_view kNoTopics = "(no topics)";

void DrawMenuWindow(std::int16_t lastRow, std::int16_t width) {
  BrowserState& state = TheState();
  // the rows below start where the window's clamp put its left edge
  state.TopicLeft =
      winkit::DrawWindow({.top = kFirstRow,
                          .left = state.TopicLeft,
                          .bottom = static_cast<std::int16_t>(lastRow + kFirstRow),
                          .right = static_cast<std::int16_t>(width + state.TopicLeft + 1),
                          .fore = state.ForeColor,
                          .back = state.BackColor,
                          .title = ChosenCountryName()})
          .left;
}

// A topic's row fills the interior; a topic longer than the menu is wide is cut to its width.
std::string TopicRow(int i) {
  const datafile::TopicTable& topics = TheState().Topics;
  const std::string_view topic = EntryOf(topics.TopicName, topics.TopicLast, i);
  return RowText(topic.substr(0, static_cast<std::size_t>(std::max<int>(topics.TopicWidth, 0))),
                 topics.TopicWidth + 1);
}

std::int16_t ScreenRowOf(int i) { return static_cast<std::int16_t>(i + kFirstRow); }

// A record in which no topic was found shows one unselectable row; only Esc leaves it.
void ShowNoTopics() {
  BrowserState& state = TheState();
  const auto width =
      std::max<std::int16_t>(state.Topics.TopicWidth, static_cast<std::int16_t>(kNoTopics.size()));
  DrawMenuWindow(0, width);
  WriteRow(kFirstRow, state.TopicLeft, RowText(kNoTopics, width + 1));
  WaitForEsc();
}

}  // namespace

void ShowTopicMenu() {
  BrowserState& state = TheState();
  SelectDataDisk();
  state.TopicLeft = static_cast<std::int16_t>(state.Data.Index().NameWidth + 5);
  datafile::ReadTopics(state.Data, state.CountryChoice, state.Topics);
  const datafile::TopicTable& topics = state.Topics;
  if (topics.TopicLast < 0) {
    ShowNoTopics();
    return;
  }

  DrawMenuWindow(topics.TopicLast, topics.TopicWidth);
  for (int i = 0; i <= topics.TopicLast; ++i)
    WriteRow(ScreenRowOf(i), state.TopicLeft, TopicRow(i));
  state.TopicChoice = 0;
  WriteHighlighted(ScreenRowOf(0), state.TopicLeft, TopicRow(0));
  RunMenu({.choice = state.TopicChoice,
           .last = topics.TopicLast,
           .writePlain =
               [](std::int16_t i) { WriteRow(ScreenRowOf(i), TheState().TopicLeft, TopicRow(i)); },
           .highlight =
               [] {
                 const BrowserState& state = TheState();
                 WriteHighlighted(ScreenRowOf(state.TopicChoice), state.TopicLeft,
                                  TopicRow(state.TopicChoice));
               },
           .open = ShowSubTopicMenu});
}

}  // namespace gazette::browser
