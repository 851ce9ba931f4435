// The text page: the chosen sub-heading's section in a centred, shadowed window.
#pragma once

namespace gazette::browser {

// Scans the section and shows it until Enter or Esc; Up and Down scroll a page of more than 23
// lines by one line. Reads the keyboard itself and leaves the selection bounds untouched;
// returns with the console colours ForeColor on BackColor.
void ShowTextPage();

}  // namespace gazette::browser
