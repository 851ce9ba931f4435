// Profile text, UTF-8 in the source, turned into the code page 437 bytes of the data text.
// Line feeds stay, so that the text can still be split at them.
#pragma once

#include <string>
#include <string_view>

namespace gazette::tools {

// Decodes `utf8` (an ill-formed sequence counts as U+FFFD). A carriage return, alone or before a
// line feed, becomes a line feed; a tab and a no-break space a space; other control characters
// and U+FFFD a "?"; the euro sign "EUR " (a figure follows it). Words in scripts other than the
// Latin one are romanized by ICU's Any-Latin transliterator; then every character gets its code
// page 437 byte or its nearest spelling there ("ō" o, "…" ..., "™" (TM)), and "?" where it has
// none: platform::Cp437Spelling, the spelling typed text gets too.
std::string Utf8ToCp437(std::string_view utf8);

}  // namespace gazette::tools
