// The find rule: what text matches a query. Letter case is ignored, the accented Latin letters of
// code page 437 match their plain forms (é matches e), and a run of spaces, or the break between
// two lines of a page, counts as one space, so that a phrase matches across a wrapped line. A
// query matches only where it begins a word: "tin" finds tin and tinplate, not Latin.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gazette::datafile {

// The form of a code page 437 byte that the matcher compares: a lower-case ASCII letter for every
// letter that has one, every other byte as it is.
std::uint8_t FoldForMatch(std::uint8_t code);

// A query in the form the matcher compares: folded, each run of spaces one space, none at either
// end. Empty when the query holds nothing but spaces.
std::string FoldQuery(std::string_view query);

// The longest word of a folded query: every place the query matches holds it within one line.
std::string_view LongestWord(std::string_view foldedQuery);

// Finds one folded word in raw text, case and accents folded, at a word's start or inside one:
// a quick test that a page may match, which FindInLines then settles.
class FoldedWord {
 public:
  explicit FoldedWord(std::string_view foldedWord);
  // Whether the word occurs in `text`; an empty word occurs everywhere.
  bool In(std::string_view text) const { return Find(text) != std::string_view::npos; }
  // Where it first occurs in `text`: 0 for an empty word, npos where it does not.
  std::size_t Find(std::string_view text) const;
  std::size_t Size() const { return word_.size(); }

 private:
  std::string word_;
  std::size_t rare_ = 0;   // where its two rarest bytes stand, which a look tries first; the
  std::size_t rarer_ = 0;  // same place for a word of one byte
};

// The part of a match on one line: 0-based line of the page and 0-based column in that line.
struct MatchSpan {
  int line = 0;
  int column = 0;
  int length = 0;
};

// The first match of `foldedQuery` in `lines` read as one text, each line break one space, that
// begins a word of it (where the query begins with a letter or a digit; the words after its
// spaces then begin words too, and its last word may end inside one): one span per line the
// match covers, in order. Empty when there is none (or the query is empty).
std::vector<MatchSpan> FindInLines(std::span<const std::string> lines,
                                   std::string_view foldedQuery);

}  // namespace gazette::datafile
