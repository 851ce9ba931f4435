// Profile text, UTF-8 in the source, turned into the code page 437 bytes of the data text,
// character by character. Line feeds stay, so that the text can still be split at them.
#pragma once

#include <string>
#include <string_view>

namespace gazette::tools {

// Decodes `utf8` (an ill-formed sequence counts as U+FFFD) and writes each character as:
// ' for the curly single quotes, " for the curly double quotes, - for the en dash, -- for the
// em dash, "EUR " for the euro sign, ? for U+FFFD; a line feed as itself; any other character
// as its code page 437 byte, or ? when it has none (control characters included).
std::string Utf8ToCp437(std::string_view utf8);

}  // namespace gazette::tools
