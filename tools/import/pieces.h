// A profile text cut into the pieces that become paragraphs: split at "++" and at line feeds,
// spaces folded, a piece that ends with ":" joined to the one after it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gazette::tools {

// Runs of spaces made one space, then leading and trailing spaces removed.
std::string FoldSpaces(std::string_view text);

// The pieces of `text` (code page 437): split at every "++" and every line feed, each piece
// folded; empty pieces dropped. A piece that ends with ":" is joined with one space to the
// piece after it (and again, if the joined piece still ends so); a last one that ends with ":"
// has nothing to introduce and is dropped.
std::vector<std::string> TextPieces(std::string_view text);

}  // namespace gazette::tools
