// The key loop that the country list, the menus, the hits menu and the comparison share: the
// highlight follows the selection driver within rows 0 to `last`, Enter opens the level below over
// a saved screen, Esc leaves.
#pragma once

#include <cstdint>
#include <functional>

#include "browser/state.h"

namespace gazette::browser {

struct MenuLevel {
  std::int16_t& choice;                              // the highlighted row, 0-based
  std::int16_t last;                                 // the last row that may be chosen
  std::function<void(std::int16_t row)> writePlain;  // a row without the highlight
  std::function<void()> highlight;                   // the chosen row, highlighted
  // after a move: the visible rows follow the highlight (empty when they always show)
  std::function<void(std::int16_t previous)> follow{};
  // Enter, or End: the level below, drawn over the screen as it is and left again with Esc
  std::function<void()> open{};
  // the key "/": the search, over the screen as it is (empty when it has no place here)
  std::function<void()> find{};
  // a letter's code, 'A' to 'Z' (empty when letters do nothing)
  std::function<void(std::int16_t letter)> letter{};
  // the key "=": the comparison of the highlighted row's section, over the screen as it is
  // (empty when it has no place here)
  std::function<void()> compare{};
  // Left (-1) or Right (+1); empty when they do nothing, as in the levels that leave them to the
  // selection driver, which ignores them there
  std::function<void(int step)> sideways{};
};

// Sends the bounds and reads keys until Esc. The screen is saved into `state`'s buffers before
// `open` and restored after it; after `open`, `find` and `compare` the bounds are sent again,
// since what ran sent its own.
void RunMenu(BrowserState& state, const MenuLevel& level);

}  // namespace gazette::browser
