// Unicode text spelled in code page 437: each character as its code where it has one, else as
// its nearest spelling there ("ã" a, "ł" l, "ő" o, "œ" oe, "…" ..., "™" (TM)), by glibc's
// iconv. The one folding of letters beyond code page 437, for the data the importer writes and
// for what a user types, so that a typed "São Tomé" meets the data's "Sao Tome".
#pragma once

#include <string>
#include <string_view>

namespace gazette::platform {

// `utf8` (well-formed) in code page 437: each character as iconv's code or spelling for it, and
// as "?" where it has neither. Control characters pass as iconv gives them.
std::string Cp437Spelling(std::string_view utf8);

// The spelling of one character that code page 437 has no glyph for (see Cp437FromUnicode), for
// keyboard and command-line input: printable bytes only; empty for a control character and for
// one that has no spelling.
std::string Cp437SpellingOf(char32_t ch);

}  // namespace gazette::platform
