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
#include "browser/menu_window.h"
#include "browser/row_text.h"
#include "browser/saved_screen.h"
#include "browser/text_page.h"
#include "datafile/finder.h"
#include "datafile/format.h"
#include "datafile/text_match.h"

namespace gazette::browser {
namespace {

constexpr std::int16_t kMaxVisible = 22;  // rows shown below the first one
// The rows are chosen with the selection driver's 16-bit row numbers.
constexpr std::size_t kMaxHits = INT16_MAX;

class HitsMenu {
 public:
  HitsMenu(BrowserState& state, const datafile::FindResult& found, std::string title)
      : state_(state), found_(found), title_(std::move(title)) {
    std::size_t widest = title_.size();
    for (int i = 0; i < static_cast<int>(found_.hits.size()); ++i)
      widest = std::max(widest, Path(i).size());
    width_ = static_cast<std::int16_t>(std::min<std::size_t>(widest, format::kMaxSubHeadWidth));
    last_ = static_cast<std::int16_t>(found_.hits.size() - 1);
  }

  // Right of the country list's frame, as the topic menu stands, unless the text would pass
  // column 79: then pulled left over the list.
  void Run() {
    MenuWindow menu(
        state_,
        {.left = static_cast<std::int16_t>(state_.Data.Index().NameWidth + 5),
         .width = static_cast<std::int16_t>(width_ + 2),
         .rowWidth = static_cast<std::int16_t>(width_ + 1),
         .lastRow = std::min(last_, kMaxVisible),
         .title = title_,
         .pullLeft = true},
        [this](int i) { return HitRow(i); }, left_, first_, choice_);
    menu.DrawFrame();
    menu.DrawRows();
    menu.Run(last_, {.open = [this] { OpenChosen(); }});
  }

 private:
  std::string Path(int i) const {
    const datafile::Hit& hit = found_.hits[static_cast<std::size_t>(i)];
    const datafile::CountryIndex& index = state_.Data.Index();
    return datafile::HitPath(EntryOf(index.CountryName, index.CountryLast, hit.entry), hit);
  }
  std::string HitRow(int i) const {
    return RowText(i < 0 || i > last_ ? std::string() : Path(i), width_);
  }

  void OpenChosen() {
    const datafile::Hit& hit = found_.hits[static_cast<std::size_t>(choice_)];
    ShowFoundPage(state_, hit.entry, hit.topic, hit.subHead, hit.match);
  }

  BrowserState& state_;
  const datafile::FindResult& found_;
  std::string title_;
  std::int16_t width_ = 0, last_ = 0;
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

void ShowFind(BrowserState& state) {
  const SavedScreen list(state);  // under the prompt, and under the menu of hits
  const std::optional<std::string> query = AskFindQuery(state);
  const std::string folded = query ? datafile::FoldQuery(*query) : std::string();
  if (folded.empty()) return;  // Esc, or nothing typed
  // only the files at hand are read, so a search never asks for a disk
  const datafile::SearchedFiles files{.first = state.Disk1Present != 0,
                                      .second = state.Disk2Present != 0};
  SearchWatch watch(state, *query);
  const datafile::FindResult found = datafile::FindInDatabase(
      state.Data, folded, files, kMaxHits, [&watch] { return watch.KeepGoing(); });
  if (found.stopped) return;  // Esc: the list as it was
  if (found.hits.empty()) {
    ShowFindMessage(state, files.first || files.second ? "Nothing found: " + *query
                                                       : std::string("No data file to search"));
  } else {
    list.Restore();
    HitsMenu(state, found, TitleOf(found, files, *query)).Run();
  }
}

}  // namespace gazette::browser
