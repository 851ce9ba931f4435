// The words of the importer's summary for each kind of rewrite.
#include "tools/import/rewrites.h"

namespace gazette::tools {

// Turns the importer's rewrites into summary wording in two steps: CountRewrites tallies the
// records by kind, and RewriteCountText puts one tally into words. The kind's numeric value links
// them, being both the slot in the tally and the case chosen here. Neither keeps any state between
// calls.
std::string RewriteCountText(RewriteKind kind, std::size_t count) {
  // Zero takes the plural too, so a kind with no rewrites reads "0 names mended".
  const bool one = count == 1;
  const auto n = std::to_string(count) + " ";
  switch (kind) {
    case RewriteKind::kCountryNamed:
      return n + (one ? "country named otherwise than in SUMMARY.md"
                      : "countries named otherwise than in SUMMARY.md");
    case RewriteKind::kDuplicateProfile:
      return n + (one ? "profile present twice, read once" : "profiles present twice, read once");
    case RewriteKind::kEmptyProfile:
      return n + (one ? "profile without text left out" : "profiles without text left out");
    case RewriteKind::kEmptyCategory:
      return n + (one ? "category without fields left out" : "categories without fields left out");
    case RewriteKind::kLabelJoined:
      return n + (one ? "empty label joined to the values it heads"
                      : "empty labels joined to the values they head");
    case RewriteKind::kLabelDropped:
      return n + (one ? "label with nothing after it left out"
                      : "labels with nothing after them left out");
    case RewriteKind::kNameMended: return n + (one ? "name mended" : "names mended");
    case RewriteKind::kNameRepeated:
      return n + (one ? "repeated name told apart" : "repeated names told apart");
    case RewriteKind::kSectionSplit:
      return n + (one ? "page or menu continued past its limit"
                      : "pages or menus continued past their limits");
    case RewriteKind::kLineIndented:
      return n +
             (one ? "line beginning with \":\" indented" : "lines beginning with \":\" indented");
    case RewriteKind::kLineColonEnd:
      return n + (one ? "line kept from ending with \":\"" : "lines kept from ending with \":\"");
    case RewriteKind::kRecordSeparated:
      return n + (one ? "closing line between records" : "closing lines between records");
    case RewriteKind::kMarkupCut:
      return n + (one ? "text cut where its markup went past what the parser reads"
                      : "texts cut where their markup went past what the parser reads");
    // Not a kind but the number of kinds; it falls to the neutral wording after the switch, as a
    // value outside the enumerators would.
    case RewriteKind::kCount: break;
  }
  return n + "rewrites";
}

// The array's size is kCount, so kCount must stay last and the kinds must run from 0 without gaps.
std::array<std::size_t, static_cast<std::size_t>(RewriteKind::kCount)> CountRewrites(
    const std::vector<Rewrite>& rewrites) {
  // The braces zero the slots; without them the increments would start from indeterminate values.
  std::array<std::size_t, static_cast<std::size_t>(RewriteKind::kCount)> counts{};
  // A record's kind must be below kCount, since operator[] checks no bounds. Two kNameMended
  // records and one kMarkupCut leave 2 and 1 in those slots and 0 elsewhere.
  for (const Rewrite& rewrite : rewrites) ++counts[static_cast<std::size_t>(rewrite.kind)];
  return counts;
}

}  // namespace gazette::tools
