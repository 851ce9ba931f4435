// Splitting profile text into pieces, and the colon rule that keeps a lead-in with its text
// and leaves out a label with nothing to introduce.
#include "tools/import/pieces.h"

#include <algorithm>

namespace gazette::tools {

std::string FoldSpaces(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool pendingSpace = false;
  for (const char c : text) {
    if (c == ' ') {
      pendingSpace = !out.empty();
      continue;
    }
    if (pendingSpace) out += ' ';
    pendingSpace = false;
    out += c;
  }
  return out;
}

namespace {

// A label runs to a few words ("religious affiliation:"); a piece of more words that ends with
// ":" introduces what follows it and is a sentence of the text.
constexpr std::size_t kMaxLabelWords = 4;

bool IsBreakSpace(char c) { return c == ' ' || c == '\n'; }

// "++" at `i` is a break when nothing but a space, a line feed or an end of the text is on
// either side of it.
bool IsPlusBreak(std::string_view text, std::size_t i) {
  if (text.compare(i, 2, "++") != 0) return false;
  const bool before = i == 0 || IsBreakSpace(text[i - 1]);
  const bool after = i + 2 >= text.size() || IsBreakSpace(text[i + 2]);
  return before && after;
}

// `piece` is folded, so its words are one space apart.
bool IsBareLabel(std::string_view piece) {
  return static_cast<std::size_t>(std::count(piece.begin(), piece.end(), ' ')) < kMaxLabelWords;
}

}  // namespace

std::vector<std::string> TextPieces(std::string_view text, std::string* droppedLeadIn) {
  std::vector<std::string> pieces;
  std::string leadIn;  // a piece ending with ":" waits for the piece it introduces
  const auto take = [&](std::string_view raw) {
    std::string piece = FoldSpaces(raw);
    if (piece.empty()) return;
    if (!leadIn.empty()) {
      piece = leadIn + " " + piece;
      leadIn.clear();
    }
    // a body line that ends with ":" would read as a sub-heading line
    if (piece.back() == ':') {
      leadIn = std::move(piece);
    } else {
      pieces.push_back(std::move(piece));
    }
  };
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '\n') {
      take(text.substr(start, i - start));
      start = ++i;
    } else if (IsPlusBreak(text, i)) {
      take(text.substr(start, i - start));
      i += 2;
      start = i;
    } else {
      ++i;
    }
  }
  take(text.substr(start));
  if (!leadIn.empty() && !IsBareLabel(leadIn)) {
    pieces.push_back(std::move(leadIn));
    leadIn.clear();
  }
  if (droppedLeadIn != nullptr) *droppedLeadIn = leadIn;
  return pieces;
}

}  // namespace gazette::tools
