// One menu's window over the key loop: a framed window of rows at the menu's place (pulled left
// when its rows would pass column 79), the rows drawn from the menu's row source, the highlight,
// and the rows following the highlight past the window's last one. Each menu is its row source,
// its place and its actions; the window does the rest.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "browser/state.h"

namespace gazette::browser {

// Where a menu's window stands and what it holds.
struct MenuShape {
  std::int16_t left = 0;      // the interior's first column, where the window would stand
  std::int16_t width = 0;     // the interior's columns
  std::int16_t rowWidth = 0;  // the columns a row's text takes: the interior's, or one fewer
  std::int16_t lastRow = 0;   // rows shown below the first one
  std::string_view title;     // in the top edge when it fits
  bool pullLeft = false;      // moved left where its rows would end past column 79
};

// What the key loop does besides moving the highlight (RunMenu's actions).
struct MenuActions {
  std::function<void()> open{};
  std::function<void()> find{};
  std::function<void(std::int16_t letter)> letter{};
  std::function<void()> compare{};
  std::function<void(int step)> sideways{};
};

class MenuWindow {
 public:
  // Drawn in `state`'s colours. `row(i)` is entry i's row text, `rowWidth` characters (blank for an
  // entry past the last); `left`, `first` and `choice` are the menu's own: the interior's first
  // column as drawn, the entry on the first row, and the highlighted entry.
  MenuWindow(BrowserState& state, const MenuShape& shape, std::function<std::string(int entry)> row,
             std::int16_t& left, std::int16_t& first, std::int16_t& choice);

  // The frame at the menu's place; `left` is written back where the window's clamp put it.
  void DrawFrame();
  // Every visible row, then the highlight.
  void DrawRows() const;
  // The frame and one row that cannot be chosen, left only with Esc.
  void ShowOnlyRow(std::string_view text);

  // The key loop over entries 0 to `last` until Esc.
  void Run(std::int16_t last, const MenuActions& actions);

 private:
  std::int16_t ScreenRowOf(int entry) const;
  void WriteEntry(int entry) const;
  void WriteVisibleRows() const;
  void Highlight() const;
  void Follow(std::int16_t previous);

  BrowserState& state_;
  MenuShape shape_;
  std::function<std::string(int)> row_;
  std::int16_t& left_;
  std::int16_t& first_;
  std::int16_t& choice_;
};

}  // namespace gazette::browser
