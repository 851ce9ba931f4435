// A profile text cut into the pieces that become paragraphs: split at a "++" of its own and at
// line feeds, spaces folded, a piece that ends with ":" joined to the one after it, a bare label
// at the end left out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gazette::tools {

// Runs of spaces made one space, then leading and trailing spaces removed.
std::string FoldSpaces(std::string_view text);

// The pieces of `text` (code page 437): split at every line feed and at every "++" that stands
// between spaces or line feeds or at an end of the text ("C++" is text), each piece folded;
// empty pieces dropped. A piece that ends with ":" is joined with one space to the piece after
// it (and again, if the joined piece still ends so). A last one that ends with ":" has nothing
// to introduce: a bare label of a few words ("religious affiliation:") is dropped, and is then
// given in `droppedLeadIn` when that is not null; a longer one is a sentence of the text (one
// that introduces a list given elsewhere) and stays, the last piece.
std::vector<std::string> TextPieces(std::string_view text, std::string* droppedLeadIn = nullptr);

}  // namespace gazette::tools
