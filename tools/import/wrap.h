// Greedy wrapping of one paragraph into body lines of the data text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "browser/datafile/format.h"

namespace gazette::tools {

// Words (separated by single spaces, as TextPieces leaves them) filled greedily into lines of at
// most `width` characters. When a full line of more than one word ends with a word that ends
// with ":", that word moves down to begin the next line, since a line ending with ":" would be
// a sub-heading line. A word longer than `width` is cut into pieces of `width`.
std::vector<std::string> WrapParagraph(std::string_view paragraph,
                                       std::size_t width = format::kMaxPageWidth);

}  // namespace gazette::tools
