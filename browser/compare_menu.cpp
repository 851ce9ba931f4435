// The comparison menu: a menu window as wide as the screen allows, placed and scrolled as the
// hits menu is, drawn anew with its title when the label or the direction changes.
#include "browser/compare_menu.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "browser/choice.h"
#include "browser/compare_rows.h"
#include "browser/menu_window.h"
#include "browser/row_text.h"
#include "browser/saved_screen.h"
#include "browser/text_page.h"
#include "datafile/comparison.h"
#include "datafile/text_match.h"
#include "platform/console.h"

namespace gazette::browser {
namespace {

constexpr std::int16_t kMaxVisible = 22;  // rows shown below the first one

class CompareMenu {
 public:
  CompareMenu(BrowserState& state, const datafile::Comparison& comparison, std::string_view topic,
              std::string_view subHead, std::string_view half)
      : state_(state),
        comparison_(comparison),
        topic_(topic),
        subHead_(subHead),
        half_(half),
        label_(comparison.label) {
    last_ = static_cast<std::int16_t>(comparison_.entries.size() - 1);
    Rank();
  }

  void Run() {
    Draw();
    Window().Run(last_, {.open = [this] { OpenChosen(); },
                         .letter = [this](std::int16_t letter) { JumpToLetter(letter); },
                         .compare = [this] { Turn(); },
                         .sideways = [this](int step) { StepLabel(step); }});
  }

 private:
  void Rank() {
    rows_ = datafile::RankComparison(comparison_, state_.Data.Index(), label_, smallestFirst_);
    scale_ = ScaleOf(rows_);
    title_ = Title();
  }

  // Right of the country list's frame, as the hits menu stands, pulled left so that the text
  // ends in column 79: the rows take nearly the whole screen. The title is the one of the
  // order shown, so the window is made anew for each.
  MenuWindow Window() {
    return MenuWindow(
        state_,
        {.left = static_cast<std::int16_t>(state_.Data.Index().NameWidth + 5),
         .width = kCompareRowWidth + 2,
         .rowWidth = kCompareRowWidth + 1,
         .lastRow = std::min(last_, kMaxVisible),
         .title = title_,
         .pullLeft = true},
        [this](int i) { return Row(i); }, left_, first_, choice_);
  }
  void Draw() {
    MenuWindow window = Window();
    window.DrawFrame();
    window.DrawRows();
  }

  const std::string& NameOf(const datafile::ComparisonRow& row) const {
    const datafile::CountryIndex& index = state_.Data.Index();
    return EntryOf(index.CountryName, index.CountryLast, row.entry->entry);
  }

  // The frame shows a title shorter than its outer width less 3.
  std::string Title() const {
    int ranked = 0;
    for (const datafile::ComparisonRow& row : rows_) ranked += row.rank > 0 ? 1 : 0;
    const std::string_view label =
        label_ >= 0 ? std::string_view(comparison_.labels[static_cast<std::size_t>(label_)]) : "";
    return CompareTitle({.subHead = subHead_,
                         .label = label,
                         .ranked = ranked,
                         .listed = static_cast<int>(rows_.size()),
                         .hasFigures = label_ >= 0,
                         .logarithmic = scale_.logarithmic,
                         .smallestFirst = smallestFirst_,
                         .half = half_},
                        kCompareRowWidth - 1);
  }

  std::string Row(int i) const {
    if (i < 0 || i > last_) return RowText("", kCompareRowWidth);
    const datafile::ComparisonRow& row = rows_[static_cast<std::size_t>(i)];
    return RowText(CompareRowText(row, NameOf(row), scale_), kCompareRowWidth);
  }

  // The other end of the order first, from its top.
  void Turn() {
    if (label_ < 0) return;  // no figures: the index order only
    smallestFirst_ = !smallestFirst_;
    Rank();
    choice_ = 0;
    first_ = 0;
    Draw();
  }

  // The next or the previous label, round; the entry that was highlighted stays highlighted, on
  // the same screen row where the rows allow it, so that its place by one label is seen beside
  // its place by the other.
  void StepLabel(int step) {
    const int count = static_cast<int>(comparison_.labels.size());
    if (count < 2) return;
    label_ = (label_ + step + count) % count;
    const datafile::ComparedEntry* chosen = rows_[static_cast<std::size_t>(choice_)].entry;
    const int screenRow = choice_ - first_;
    Rank();
    const auto at = std::find_if(rows_.begin(), rows_.end(),
                                 [chosen](const auto& row) { return row.entry == chosen; });
    choice_ = static_cast<std::int16_t>(at - rows_.begin());
    first_ = static_cast<std::int16_t>(
        std::clamp(choice_ - screenRow, 0, last_ - std::min(last_, kMaxVisible)));
    Draw();
  }

  // The next row after the highlight whose name begins with the letter, from the top again past
  // the last row; the rows are drawn anew when it is off the window.
  void JumpToLetter(std::int16_t letter) {
    for (int step = 1; step <= last_ + 1; ++step) {
      const int i = (choice_ + step) % (last_ + 1);
      const std::string& name = NameOf(rows_[static_cast<std::size_t>(i)]);
      if (name.empty() || datafile::FoldForMatch(static_cast<std::uint8_t>(name[0])) !=
                              datafile::FoldForMatch(static_cast<std::uint8_t>(letter)))
        continue;
      choice_ = static_cast<std::int16_t>(i);
      const std::int16_t lastRow = std::min(last_, kMaxVisible);
      if (choice_ < first_ || choice_ > first_ + lastRow) {
        first_ = static_cast<std::int16_t>(std::min(i, last_ - lastRow));
        Window().DrawRows();
      }
      return;
    }
  }

  void OpenChosen() {
    ShowFoundPage(state_, rows_[static_cast<std::size_t>(choice_)].entry->entry, topic_, subHead_,
                  {}, false);
  }

  BrowserState& state_;
  const datafile::Comparison& comparison_;
  std::string_view topic_, subHead_, half_;
  int label_ = -1;
  bool smallestFirst_ = false;
  std::vector<datafile::ComparisonRow> rows_;
  BarScale scale_;
  std::string title_;
  std::int16_t last_ = 0;
  std::int16_t left_ = 0, choice_ = 0, first_ = 0;
};

}  // namespace

void ShowComparison(BrowserState& state, std::string_view topic, std::string_view subHead) {
  // only the files at hand are read, so a comparison never asks for a disk
  const datafile::SearchedFiles files{.first = state.Disk1Present != 0,
                                      .second = state.Disk2Present != 0};
  const datafile::Comparison comparison =
      datafile::CompareSection(state.Data, files, topic, subHead);
  if (comparison.entries.empty()) return;  // no data file at hand
  const std::string_view half = files.first == files.second ? "" : files.first ? "A-K" : "L-Z";
  const SavedScreen under(state);
  // a page opened from the comparison fills the page's table, which a page under it still reads
  const datafile::PageTable page = state.Page;
  const std::int16_t pageFirst = state.PageFirst;
  platform::SetColors(state.ForeColor, state.BackColor);
  CompareMenu(state, comparison, topic, subHead, half).Run();
  state.Page = page;
  state.PageFirst = pageFirst;
}

}  // namespace gazette::browser
