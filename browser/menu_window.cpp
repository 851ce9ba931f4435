// The window every menu is drawn in, and its rows kept in view.
#include "browser/menu_window.h"

#include <utility>

#include "browser/follow_choice.h"
#include "browser/menu_loop.h"
#include "browser/row_text.h"
#include "browser/selection.h"
#include "winkit/makewind.h"

namespace gazette::browser {
namespace {

constexpr std::int16_t kFirstRow = 2;  // every menu's first row is the screen's second
constexpr std::int16_t kLastTextColumn = 79;

}  // namespace

MenuWindow::MenuWindow(BrowserState& state, const MenuShape& shape,
                       std::function<std::string(int)> row, std::int16_t& left, std::int16_t& first,
                       std::int16_t& choice)
    : state_(state),
      shape_(shape),
      row_(std::move(row)),
      left_(left),
      first_(first),
      choice_(choice) {}

void MenuWindow::DrawFrame() {
  left_ = shape_.left;
  if (shape_.pullLeft && left_ + shape_.rowWidth - 1 > kLastTextColumn) {
    left_ = static_cast<std::int16_t>(kLastTextColumn - shape_.rowWidth + 1);
  }
  // the rows below start where the window's clamp put its left edge
  left_ = winkit::DrawWindow({.top = kFirstRow,
                              .left = left_,
                              .bottom = static_cast<std::int16_t>(shape_.lastRow + kFirstRow),
                              .right = static_cast<std::int16_t>(left_ + shape_.width - 1),
                              .fore = state_.ForeColor,
                              .back = state_.BackColor,
                              .title = std::string(shape_.title)})
              .left;
}

void MenuWindow::DrawRows() const {
  WriteVisibleRows();
  Highlight();
}

void MenuWindow::ShowOnlyRow(std::string_view text) {
  DrawFrame();
  WriteRow(kFirstRow, left_, RowText(text, shape_.rowWidth - 1));
  WaitForEsc(state_.Selection);
}

void MenuWindow::Run(std::int16_t last, const MenuActions& actions) {
  RunMenu(state_, {.choice = choice_,
                   .last = last,
                   .writePlain = [this](std::int16_t i) { WriteEntry(i); },
                   .highlight = [this] { Highlight(); },
                   .follow = [this](std::int16_t previous) { Follow(previous); },
                   .open = actions.open,
                   .find = actions.find,
                   .letter = actions.letter,
                   .compare = actions.compare,
                   .sideways = actions.sideways});
}

std::int16_t MenuWindow::ScreenRowOf(int entry) const {
  return static_cast<std::int16_t>(entry - first_ + kFirstRow);
}

void MenuWindow::WriteEntry(int entry) const { WriteRow(ScreenRowOf(entry), left_, row_(entry)); }

void MenuWindow::WriteVisibleRows() const {
  for (int row = 0; row <= shape_.lastRow; ++row) WriteEntry(first_ + row);
}

void MenuWindow::Highlight() const {
  WriteHighlighted(state_, ScreenRowOf(choice_), left_, row_(choice_));
}

// The highlight left the visible rows: they scroll by one line, exactly the columns of the row
// text, or are all drawn anew from the new first entry. A window that shows every entry never
// scrolls.
void MenuWindow::Follow(std::int16_t previous) {
  const RowRegion rows{kFirstRow, left_, static_cast<std::int16_t>(shape_.lastRow + kFirstRow),
                       static_cast<std::int16_t>(left_ + shape_.rowWidth - 1), shape_.lastRow};
  if (FollowChoice(choice_, previous, first_, rows)) WriteVisibleRows();
}

}  // namespace gazette::browser
