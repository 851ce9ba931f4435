// One key loop for every level that chooses a row.
#include "browser/menu_loop.h"

#include "browser/saved_screen.h"
#include "browser/selection.h"
#include "cursor/cursor.h"

namespace gazette::browser {

// Turns the selection driver's answers into calls on one level's actions until Esc. Each pass
// reads a key, writes the old row plain, runs the matching action and highlights the chosen row
// again. SelectKey changes level.choice in place, so the old row number is kept first.
void RunMenu(BrowserState& state, const MenuLevel& level) {
  const bool sideways = static_cast<bool>(level.sideways);
  cursor::Selector& selector = state.Selection;
  SendBounds(selector, level.last, sideways);
  while (true) {
    const std::int16_t previous = level.choice;
    std::int16_t x = 0, code = 0;
    selector.SelectKey(x, level.choice, code);
    // Comes before follow, which may scroll: the old row's place on screen still depends on the
    // old first entry.
    level.writePlain(previous);
    if (code == cursor::kMoved) {
      // Left and Right move the column coordinate one step off 0, and never the row
      if (x != 0) {
        level.sideways(x);
      } else if (level.follow) {
        level.follow(previous);
      }
    } else if (code == cursor::kEnterCode) {
      if (level.open) {
        // The guards end in reverse order: the screen comes back first, then the bounds are sent.
        const KeepBounds keep(selector, level.last, sideways);
        const SavedScreen saved(state);
        level.open();
      }
    } else if (code == cursor::kEscCode) {
      return;
    } else if (code == cursor::kFindCode) {
      if (level.find) {
        const KeepBounds keep(selector, level.last, sideways);
        level.find();
      }
    } else if (code == cursor::kCompareCode) {
      if (level.compare) {
        const KeepBounds keep(selector, level.last, sideways);
        level.compare();
      }
    } else if (cursor::IsLetterCode(code)) {
      if (level.letter) level.letter(code);
    }
    level.highlight();
  }
}

}  // namespace gazette::browser
