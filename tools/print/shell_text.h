// Data text written for a shell: code page 437 turned into the terminal's character set, so that
// no byte of the data reaches it as a control code.
#pragma once

#include <string>
#include <string_view>

namespace gazette::tools {

// Whether the locale the environment names (LC_ALL, LC_CTYPE, LANG) uses UTF-8; sets it.
bool LocaleIsUtf8();

// Each code page 437 byte as its glyph in UTF-8, or as its nearest printable ASCII character.
std::string ShellText(std::string_view cp437, bool utf8);

// What the user typed (UTF-8 in a UTF-8 locale, else taken byte for byte) in code page 437.
std::string TypedText(std::string_view typed, bool utf8);

}  // namespace gazette::tools
