// How the tools print data text, which is code page 437, on a terminal: printable ASCII as it
// is, each other byte as \xNN, and in a UTF-8 locale the codes 128 to 255 as their glyphs (the
// ones the browser shows); and every other byte from outside (a file name, an argument, a
// parser's words) as text too. No byte from outside reaches the terminal as a control code.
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

// `cp437` as Escaped gives it, but with '"' and '\' as they are: data text inside a sentence of
// the tools' own, such as -v's lists, rather than in a report's quotes.
std::string EscapedInText(std::string_view cp437);

// A message ready for the terminal: in UTF-8 the escapes \x80 to \xFF that Escaped made become
// their glyphs; every other escape stays. Of the bytes that came in as they are (file names and
// arguments), printable ASCII, line feeds and, in UTF-8, well-formed characters from U+00A0 up
// stay; every other byte (C0 and C1 controls, DEL, a broken sequence, anything past ASCII in
// another character set) becomes \xNN too.
std::string ForTerminal(std::string_view report, Charset charset);

// `shown` (UTF-8 or ASCII) cut to at most `columns` characters.
std::string CutTo(std::string_view shown, std::size_t columns);

// `shown` (UTF-8 or ASCII) padded with spaces to `columns` characters.
std::string PaddedTo(std::string_view shown, std::size_t columns);

}  // namespace gazette::tools
