// The country list's window, rows and key loop: one-line scrolling at the edges, the letter jump,
// the topic menu opened over a saved copy of the list, and "/" to find.
#include "browser/country_list.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "browser/choice.h"
#include "browser/hits_menu.h"
#include "browser/menu_window.h"
#include "browser/row_text.h"
#include "browser/topic_menu.h"

namespace gazette::browser {
namespace {

constexpr std::int16_t kLastVisible = 22;  // rows shown below the first one: rows 2 to 24
constexpr std::int16_t kListLeft = 2;

// The row of entry i: its name padded or cut to NameWidth; entries past the index are blank.
std::string EntryRow(const datafile::CountryIndex& index, int i) {
  return RowText(EntryOf(index.CountryName, index.CountryLast, i), index.NameWidth);
}

// One byte-wise comparison on unsigned codes over the shorter length; when those bytes agree,
// the shorter text sorts first.
bool SortsAtOrAfter(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const auto ca = static_cast<unsigned char>(a[i]);
    const auto cb = static_cast<unsigned char>(b[i]);
    if (ca != cb) return ca > cb;
  }
  return a.size() >= b.size();
}

// The first entry whose name sorts after the letter, or the last entry; the last entry itself is
// never compared. The chosen country goes on the window's 13th row where the list allows.
void JumpToLetter(BrowserState& state, const MenuWindow& list, std::int16_t code) {
  const datafile::CountryIndex& index = state.Data.Index();
  const std::string letter(1, static_cast<char>(code));
  const std::int16_t last = index.CountryLast;
  std::int16_t i = 0;
  while (i <= last - 1 && static_cast<std::size_t>(i) < index.CountryName.size() &&
         SortsAtOrAfter(letter, index.CountryName[static_cast<std::size_t>(i)])) {
    ++i;
  }
  state.CountryChoice = i;
  state.ListTop = static_cast<std::int16_t>(i - 12);
  if (state.ListTop + kLastVisible > last)
    state.ListTop = static_cast<std::int16_t>(last - kLastVisible);
  if (state.ListTop < 0) state.ListTop = 0;
  list.DrawRows();
}

}  // namespace

void RunCountryList(BrowserState& state) {
  const datafile::CountryIndex& index = state.Data.Index();
  // the window's rows always show 23 entries, blank past the last
  const auto width = static_cast<std::int16_t>(index.NameWidth + 1);
  std::int16_t left = kListLeft;
  MenuWindow list(
      state,
      {.left = kListLeft,
       .width = width,
       .rowWidth = width,
       .lastRow = kLastVisible,
       .title = "World Countries"},
      [&index](int i) { return EntryRow(index, i); }, left, state.ListTop, state.CountryChoice);
  list.DrawFrame();
  state.ListTop = 0;
  state.CountryChoice = 0;
  list.DrawRows();
  list.Run(
      index.CountryLast,
      {// an empty index has no country to open
       .open = index.CountryLast >= 0 ? std::function<void()>([&state] { ShowTopicMenu(state); })
                                      : nullptr,
       .find = [&state] { ShowFind(state); },
       .letter = [&state, &list](std::int16_t code) { JumpToLetter(state, list, code); }});
}

}  // namespace gazette::browser
