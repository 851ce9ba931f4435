// Screen buffers handed out by nesting depth: the title screen's; the list's; the disk prompt's,
// the topic menu's or the hits menu's; the sub-topic menu's; a page's and a comparison's.
#include "browser/saved_screen.h"

#include <cstdint>
#include <exception>

#include "browser/state.h"
#include "winkit/newscrn.h"

namespace gazette::browser {

SavedScreen::SavedScreen(BrowserState& state)
    : state_(state), slot_(state.SavedScreens++), exceptions_(std::uncaught_exceptions()) {
  winkit::SaveScreen(state_.ScreenBuffers.at(static_cast<std::size_t>(slot_)), 0);
}

void SavedScreen::Restore() const {
  winkit::RestoreScreen(state_.ScreenBuffers[static_cast<std::size_t>(slot_)], 0);
}

SavedScreen::~SavedScreen() {
  state_.SavedScreens = static_cast<std::int16_t>(slot_);
  if (std::uncaught_exceptions() > exceptions_) return;
  Restore();
}

void RestoreScreenBelow(const BrowserState& state) {
  if (state.SavedScreens <= 0) return;
  winkit::RestoreScreen(state.ScreenBuffers[static_cast<std::size_t>(state.SavedScreens - 1)], 0);
}

}  // namespace gazette::browser
