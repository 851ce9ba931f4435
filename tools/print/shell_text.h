// Page text written for a shell: every code page 437 byte turned into the terminal's character
// set, so that none reaches it as a control code; and what the user typed turned back.
#pragma once

#include <string>
#include <string_view>

#include "tools/common/shown_text.h"

namespace gazette::tools {

// Each code page 437 byte as its glyph in UTF-8, or as its nearest printable ASCII character:
// the letter without its accent, "+" for a frame's corner.
std::string ShellText(std::string_view cp437, Charset charset);

// What the user typed (UTF-8 in a UTF-8 locale, else taken byte for byte) in code page 437.
std::string TypedText(std::string_view typed, Charset charset);

}  // namespace gazette::tools
