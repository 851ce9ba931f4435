// Greedy wrapping of one paragraph into body lines of the data text, none of which reads as a
// header or a sub-heading line.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "datafile/format.h"

namespace gazette::tools {

// What the wrapping had to do beyond breaking lines, so that the importer can say so.
struct WrapFixes {
  int indented = 0;   // lines that would begin with ":" (a header line), given a leading space
  int colonEnds = 0;  // lines that would end with ":" (a sub-heading line), broken elsewhere
};

// Words (separated by single spaces, as TextPieces leaves them) filled greedily into lines of at
// most `width` characters. No line ends with ":": when a full line of more than one word ends
// with a word that ends with ":", that word moves down to begin the next line; a line of that
// one word takes the beginning of the next word after it, or gives up its own colons to the
// next line; and where nothing else is left (a paragraph that ends with ":", a run of colons)
// its last ":" becomes ";". A line that would begin with ":" is written with a space before it,
// which the page does not show. A word longer than `width` (a URL) breaks after the last "/",
// "-", ".", "_", "?", "&" or "=" that leaves a piece of at most `width`, and where it has none
// is cut into pieces of `width`, or one less where the piece would end with ":".
std::vector<std::string> WrapParagraph(std::string_view paragraph,
                                       std::size_t width = format::kMaxPageWidth,
                                       WrapFixes* fixes = nullptr);

// The same lines given to `take` one at a time as they are made, so that a paragraph of any
// length is wrapped without its lines held all at once.
void WrapLines(std::string_view paragraph, std::size_t width, WrapFixes* fixes,
               const std::function<void(std::string line)>& take);

}  // namespace gazette::tools
