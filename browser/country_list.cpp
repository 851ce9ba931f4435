// The country list's window, rows and key loop: one-line scrolling at the edges, the letter jump,
// the topic menu opened over a saved copy of the list, and "/" to find.
#include "browser/country_list.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "browser/choice.h"
#include "browser/follow_choice.h"
#include "browser/hits_menu.h"
#include "browser/menu_loop.h"
#include "browser/row_text.h"
#include "browser/state.h"
#include "browser/topic_menu.h"
#include "winkit/makewind.h"

namespace gazette::browser {
namespace {

constexpr std::int16_t kFirstRow = 2;      // the window's interior is rows 2 to 24
constexpr std::int16_t kLastVisible = 22;  // rows shown below the first one
constexpr std::int16_t kListLeft = 2;

std::int16_t ListRight() {
  return static_cast<std::int16_t>(TheState().Data.Index().NameWidth + 2);
}

// The row of entry i: its name padded or cut to NameWidth; entries past the index are blank.
std::string EntryRow(int i) {
  const datafile::CountryIndex& index = TheState().Data.Index();
  return RowText(EntryOf(index.CountryName, index.CountryLast, i), index.NameWidth);
}

std::int16_t ScreenRowOf(int entry) {
  return static_cast<std::int16_t>(entry - TheState().ListTop + kFirstRow);
}

void WriteEntry(int entry) { WriteRow(ScreenRowOf(entry), kListLeft, EntryRow(entry)); }

void HighlightChoice() {
  const BrowserState& state = TheState();
  WriteHighlighted(ScreenRowOf(state.CountryChoice), kListLeft, EntryRow(state.CountryChoice));
}

void DrawListWindow() {
  const BrowserState& state = TheState();
  winkit::DrawWindow({.top = kFirstRow,
                      .left = kListLeft,
                      .bottom = kFirstRow + kLastVisible,
                      .right = ListRight(),
                      .fore = state.ForeColor,
                      .back = state.BackColor,
                      .title = "World Countries"});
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
void JumpToLetter(std::int16_t code) {
  BrowserState& state = TheState();
  const std::string letter(1, static_cast<char>(code));
  const std::int16_t last = state.Data.Index().CountryLast;
  std::int16_t i = 0;
  while (i <= last - 1 && static_cast<std::size_t>(i) < state.Data.Index().CountryName.size() &&
         SortsAtOrAfter(letter, state.Data.Index().CountryName[static_cast<std::size_t>(i)])) {
    ++i;
  }
  state.CountryChoice = i;
  state.ListTop = static_cast<std::int16_t>(i - 12);
  if (state.ListTop + kLastVisible > last)
    state.ListTop = static_cast<std::int16_t>(last - kLastVisible);
  if (state.ListTop < 0) state.ListTop = 0;
  DrawCountryPage();
}

// The highlight moved off the window: the rows scroll by one line, or the page is drawn anew
// from the new `ListTop`.
void FollowHighlight(std::int16_t previous) {
  BrowserState& state = TheState();
  const RowRegion rows{kFirstRow, kListLeft, kFirstRow + kLastVisible, ListRight(), kLastVisible};
  if (FollowChoice(state.CountryChoice, previous, state.ListTop, rows)) DrawCountryPage();
}

}  // namespace

void DrawCountryPage() {
  const BrowserState& state = TheState();
  for (int i = 0; i <= kLastVisible; ++i) {
    WriteRow(static_cast<std::int16_t>(i + kFirstRow), kListLeft, EntryRow(state.ListTop + i));
  }
  HighlightChoice();
}

void RunCountryList() {
  BrowserState& state = TheState();
  DrawListWindow();
  state.ListTop = 0;
  state.CountryChoice = 0;
  DrawCountryPage();
  RunMenu(
      {.choice = state.CountryChoice,
       .last = state.Data.Index().CountryLast,
       .writePlain = WriteEntry,
       .highlight = HighlightChoice,
       .follow = FollowHighlight,
       // an empty index has no country to open
       .open = state.Data.Index().CountryLast >= 0 ? std::function<void()>(ShowTopicMenu) : nullptr,
       .find = ShowFind,
       .letter = JumpToLetter});
}

}  // namespace gazette::browser
