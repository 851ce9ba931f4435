// Start-up and shutdown: the steps from the adapter test to the country list, and back to the
// title screen at the end.
#include "browser/gazette.h"

#include <string>
#include <utility>

#include "browser/banner.h"
#include "browser/country_list.h"
#include "browser/saved_screen.h"
#include "browser/start_files.h"
#include "browser/state.h"
#include "datafile/edition_shelf.h"
#include "platform/console.h"
#include "platform/files.h"
#include "winkit/hercules.h"
#include "winkit/makewind.h"

namespace gazette::browser {
namespace {

constexpr std::int16_t kTitlePauseSeconds = 5;

void ChooseColourScheme(BrowserState& state) {
  if (winkit::IsMonoAdapter()) {
    state.ForeColor = 7;
    state.BackColor = 0;
    state.AccentBack = 0;
  } else {
    state.ForeColor = 7;
    state.BackColor = 1;
    state.AccentBack = 4;
  }
}

void DrawTitleScreen() {
  using namespace platform;
  // grows from the centre over whatever the screen shows; light grey on black on every display
  winkit::DrawWindow(
      {.top = 2, .left = 2, .bottom = 24, .right = 79, .fore = 7, .back = 0, .growDelay = 1});
  SetColors(7, 0);
  const auto& table = BannerTable();
  for (int r = 1; r <= kBannerRows; ++r) {
    SetCursor(static_cast<std::int16_t>(r + 1), 2);
    const BannerRow& row = table[static_cast<std::size_t>(r - 1)];
    for (std::size_t c = row[0].size(); c >= 1; --c) {
      for (const std::string& s : row) {
        if (c <= s.size()) WriteText(std::string_view(&s[c - 1], 1));
      }
    }
  }
}

// The editions beside the database, when it is one of a shelf's.
void FindEditions(BrowserState& state) {
  if (auto place = datafile::PlaceOnShelf(".")) {
    state.Editions = datafile::EditionSet(std::move(place->editions));
    state.Edition = place->current;
  }
}

}  // namespace

void RunGazette(BrowserState& state) {
  using namespace platform;
  ChooseColourScheme(state);
  DrawTitleScreen();
  PauseForKey(kTitlePauseSeconds);
  SetCursor(1, 1);
  SetColors(state.ForeColor, state.BackColor);
  OpenDataFiles(state);
  LoadCountryIndex(state.Data.Index());
  FindEditions(state);
  {
    const SavedScreen saved(state);  // the title screen comes back at the end
    RunCountryList(state);
    CloseAll();
  }
  SetCursor(25, 1);
  EndProgram();
}

}  // namespace gazette::browser
