// What the browser's screens should look like on a UTF-8 terminal, built from the program's own
// tables so that the tests follow the banner's wording and the code page's glyphs.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/pty_session.h"

namespace gazette::e2e {

// Code page 437 bytes as the UTF-8 glyphs the terminal shows for them.
std::string Glyphs(std::string_view cp437);

// The 25 rows of the finished title screen: the double frame on rows 1 and 25 and columns 1 and
// 80, banner row r on screen row r + 1 from column 2, blanks elsewhere.
std::vector<std::string> TitleScreenRows();

// Waits up to 10 s for the finished title screen (the pause has begun, and the next key ends
// it); a failure carries the screen as it was.
testing::AssertionResult AwaitTitleScreen(PtySession& s);

}  // namespace gazette::e2e
