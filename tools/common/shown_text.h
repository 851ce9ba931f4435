// How the tools print data text, which is code page 437, on a terminal: printable ASCII as it
// is, each other byte as \xNN, and in a UTF-8 locale the codes 128 to 255 as their glyphs (the
// ones the browser shows). No byte of the data reaches the terminal as a control code.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace gazette::tools {

enum class Charset { kAscii, kUtf8 };

// The character set of the locale the environment names (LC_ALL, LC_CTYPE, LANG): UTF-8 or
// anything else. The program's own locale is not changed.
Charset LocaleCharset();

// `text` with each byte outside 32..126, and each '"' and '\', as \xNN: the form reports are
// built in, whatever the terminal.
std::string Escaped(std::string_view text);

// A report line ready for the terminal: in UTF-8 the escapes \x80 to \xFF that Escaped made
// become their glyphs; every other escape stays.
std::string ForTerminal(std::string_view report, Charset charset);

// `shown` (UTF-8 or ASCII) padded with spaces to `columns` characters.
std::string PaddedTo(std::string_view shown, std::size_t columns);

}  // namespace gazette::tools
