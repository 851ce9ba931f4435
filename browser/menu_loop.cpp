// One key loop for every level that chooses a row.
#include "browser/menu_loop.h"

#include "browser/saved_screen.h"
#include "browser/selection.h"
#include "cursor/cursor.h"

namespace gazette::browser {

void RunMenu(const MenuLevel& level) {
  SendBounds(level.last);
  while (true) {
    const std::int16_t previous = level.choice;
    std::int16_t x = 0, code = 0;
    cursor::SelectKey(x, level.choice, code);
    level.writePlain(previous);
    if (code == cursor::kMoved) {
      if (level.follow) level.follow(previous);
    } else if (code == cursor::kEnterCode) {
      if (level.open) {
        const KeepBounds keep(level.last);
        const SavedScreen saved;
        level.open();
      }
    } else if (code == cursor::kEscCode) {
      return;
    } else if (code == cursor::kFindCode) {
      if (level.find) {
        const KeepBounds keep(level.last);
        level.find();
      }
    } else if (cursor::IsLetterCode(code)) {
      if (level.letter) level.letter(code);
    }
    level.highlight();
  }
}

}  // namespace gazette::browser
