// Where the importer writes a text other than the profiles give it, so that the data text keeps
// its rules: each such rewrite, of what kind and where, for the summary and for -v.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace gazette::tools {

enum class RewriteKind {
  kCountryNamed,      // a country named otherwise than the package's summary names it
  kDuplicateProfile,  // a profile present twice, byte for byte; read once
  kEmptyProfile,      // a profile with no text at all; left out
  kEmptyCategory,     // a category that leaves no fields; left out
  kLabelJoined,       // an empty sub-field that heads the values after it joins them
  kLabelDropped,      // a label with nothing after it in its text; left out
  kNameMended,        // a topic or sub-heading name with a ":", empty, or too long
  kNameRepeated,      // a name that repeats in its record or topic, told apart
  kSectionSplit,      // a page or a menu past its limit, continued under a numbered name
  kLineIndented,      // a line that would begin with ":", given a leading space
  kLineColonEnd,      // a line that would end with ":", broken elsewhere
  kRecordSeparated,   // a closing line between two records that would run together
  kMarkupCut,         // markup past what the HTML parser reads; the text after it left out
  kCount
};

struct Rewrite {
  RewriteKind kind;
  std::string where;  // "Country (code) / Topic / Field", or a file of the package
  std::string what;
};

// The summary's words for `count` rewrites of `kind`: "3 empty categories left out".
std::string RewriteCountText(RewriteKind kind, std::size_t count);

// How many rewrites of each kind.
std::array<std::size_t, static_cast<std::size_t>(RewriteKind::kCount)> CountRewrites(
    const std::vector<Rewrite>& rewrites);

}  // namespace gazette::tools
