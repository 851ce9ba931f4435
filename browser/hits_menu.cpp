// The hits menu: one row a section found, "Country / Topic / Sub-heading", placed and scrolled as
// the sub-topic menu is, with the number found in its title; Enter opens the section's page at
// its match.
#include "browser/hits_menu.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "browser/choice.h"
#include "browser/find_prompt.h"
#include "browser/follow_choice.h"
#include "browser/menu_loop.h"
#include "browser/row_text.h"
#include "browser/saved_screen.h"
#include "browser/state.h"
#include "browser/text_page.h"
#include "datafile/finder.h"
#include "datafile/format.h"
#include "datafile/text_match.h"
#include "winkit/makewind.h"

namespace gazette::browser {
namespace {

constexpr std::int16_t kFirstRow = 2;
constexpr std::int16_t kMaxVisible = 22;  // rows shown below the first one
constexpr std::int16_t kLastTextColumn = 79;
// The rows are chosen with the selection driver's 16-bit row numbers.
constexpr std::size_t kMaxHits = INT16_MAX;

class HitsMenu {
 public:
  HitsMenu(const datafile::FindResult& found, std::string title)
      : found_(found), title_(std::move(title)) {
    const datafile::CountryIndex& index = TheState().Data.Index();
    std::size_t widest = title_.size();
    for (const datafile::Hit& hit : found_.hits) {
      const std::string& country = EntryOf(index.CountryName, index.CountryLast, hit.entry);
      widest = std::max(widest, country.size() + hit.topic.size() + hit.subHead.size() + 6);
    }
    width_ = static_cast<std::int16_t>(std::min<std::size_t>(widest, format::kMaxSubHeadWidth));
    last_ = static_cast<std::int16_t>(found_.hits.size() - 1);
    lastRow_ = std::min(last_, kMaxVisible);
  }

  void Run() {
    Place();
    WriteVisibleRows();
    HighlightChoice();
    RunMenu({.choice = choice_,
             .last = last_,
             .writePlain = [this](std::int16_t i) { WriteHit(i); },
             .highlight = [this] { HighlightChoice(); },
             .follow =
                 [this](std::int16_t previous) {
                   const RowRegion rows{kFirstRow, left_,
                                        static_cast<std::int16_t>(lastRow_ + kFirstRow),
                                        static_cast<std::int16_t>(width_ + left_), kMaxVisible};
                   if (FollowChoice(choice_, previous, first_, rows)) WriteVisibleRows();
                 },
             .open = [this] { OpenChosen(); }});
  }

 private:
  // Right of the country list's frame, as the topic menu stands, unless the text would pass
  // column 79: then pulled left over the list.
  void Place() {
    const BrowserState& state = TheState();
    left_ = static_cast<std::int16_t>(state.Data.Index().NameWidth + 5);
    if (left_ + width_ > kLastTextColumn)
      left_ = static_cast<std::int16_t>(kLastTextColumn - width_);
    // the rows below start where the window's clamp put its left edge
    left_ = winkit::DrawWindow({.top = kFirstRow,
                                .left = left_,
                                .bottom = static_cast<std::int16_t>(lastRow_ + kFirstRow),
                                .right = static_cast<std::int16_t>(width_ + left_ + 1),
                                .fore = state.ForeColor,
                                .back = state.BackColor,
                                .title = title_})
                .left;
  }

  std::string HitRow(int i) const {
    if (i < 0 || i > last_) return RowText("", width_);
    const datafile::Hit& hit = found_.hits[static_cast<std::size_t>(i)];
    const datafile::CountryIndex& index = TheState().Data.Index();
    const std::string& country = EntryOf(index.CountryName, index.CountryLast, hit.entry);
    return RowText(country + " / " + hit.topic + " / " + hit.subHead, width_);
  }

  std::int16_t ScreenRowOf(int i) const {
    return static_cast<std::int16_t>(i - first_ + kFirstRow);
  }
  void WriteHit(int i) const { WriteRow(ScreenRowOf(i), left_, HitRow(i)); }
  void WriteVisibleRows() const {
    for (int row = 0; row <= lastRow_; ++row) WriteHit(first_ + row);
  }
  void HighlightChoice() const { WriteHighlighted(ScreenRowOf(choice_), left_, HitRow(choice_)); }

  void OpenChosen() {
    const datafile::Hit& hit = found_.hits[static_cast<std::size_t>(choice_)];
    ShowFoundPage(hit.entry, hit.topic, hit.subHead, hit.match);
  }

  const datafile::FindResult& found_;
  std::string title_;
  std::int16_t width_ = 0, last_ = 0, lastRow_ = 0;
  std::int16_t left_ = 0, choice_ = 0, first_ = 0;
};

// "12 found: danube", saying which half alone was searched and when the hits were too many.
std::string TitleOf(const datafile::FindResult& found, const datafile::SearchedFiles& files,
                    std::string_view query) {
  std::string title = std::to_string(found.hits.size()) + (found.cut ? " shown" : " found");
  if (!files.first) title += " in L-Z";
  if (!files.second) title += " in A-K";
  title += ": ";
  title += query.substr(
      0, format::kMaxSubHeadWidth - std::min<std::size_t>(title.size(), format::kMaxSubHeadWidth));
  return title;
}

}  // namespace

void ShowFind() {
  BrowserState& state = TheState();
  const SavedScreen list;  // under the prompt, and under the menu of hits
  const std::optional<std::string> query = AskFindQuery();
  const std::string folded = query ? datafile::FoldQuery(*query) : std::string();
  if (folded.empty()) return;  // Esc, or nothing typed
  // only the files at hand are read, so a search never asks for a disk
  const datafile::SearchedFiles files{.first = state.Disk1Present != 0,
                                      .second = state.Disk2Present != 0};
  const datafile::FindResult found = datafile::FindInDatabase(state.Data, folded, files, kMaxHits);
  if (found.hits.empty()) {
    ShowFindMessage(files.first || files.second ? "Nothing found: " + *query
                                                : std::string("No data file to search"));
  } else {
    list.Restore();
    HitsMenu(found, TitleOf(found, files, *query)).Run();
  }
}

}  // namespace gazette::browser
