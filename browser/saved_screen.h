// A window opened over the screen leaves nothing behind: the screen is saved into the next free
// one of the browser's screen buffers when the guard is made, and put back when it goes.
#pragma once

#include "browser/state.h"

namespace gazette::browser {

class SavedScreen {
 public:
  explicit SavedScreen(BrowserState& state);
  // Restores the screen, unless the program is ending through this scope (the tests turn the
  // end into an exception): what the end left on the screen stays, as it does without tests.
  ~SavedScreen();
  // Puts the saved screen back now; it is put back again when the guard goes.
  void Restore() const;
  SavedScreen(const SavedScreen&) = delete;
  SavedScreen& operator=(const SavedScreen&) = delete;

 private:
  BrowserState& state_;
  int slot_;
  int exceptions_;
};

// Puts back the screen saved last, which the level below saved before the current window opened:
// a window drawn anew in another size first takes its old self off the screen.
void RestoreScreenBelow(const BrowserState& state);

}  // namespace gazette::browser
