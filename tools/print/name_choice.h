// How a name typed on the command line picks one entry of a list: the entry that equals it, else
// the one that equals it with case and accents folded, else the one it begins, folded alike; and
// when none does, which entries it was nearest to.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace gazette::tools {

struct NameChoice {
  enum class Outcome { kFound, kUnknown, kAmbiguous };
  Outcome outcome = Outcome::kUnknown;
  std::string name;                 // the entry chosen (kFound)
  std::vector<std::string> others;  // the candidates to list: the ones it may mean, or all
  bool nearest = false;             // kUnknown: `others` are the nearest entries, not all
};

// A list this long or shorter is listed whole for an unknown name; of a longer one only the few
// entries nearest the name, at most kNearestListed, and only those near enough to be meant.
inline constexpr std::size_t kListedWhole = 12;
inline constexpr std::size_t kNearestListed = 5;

// Picks `typed` (code page 437) from `names`. Equal entries count as one. At each rule, more
// than one different entry is ambiguous and lists them; no entry at all lists every name, or,
// from a longer list, the nearest (see NameDistance).
NameChoice ChooseName(std::string_view typed, const std::vector<std::string>& names);

// How many letters must change, go or come (two side by side swapped counts as one) to turn
// `typed` into `name` or into a beginning of it, case and accents folded: 0 for "austr" and
// "Austria", 1 for "Grmany" and "Germany".
std::size_t NameDistance(std::string_view typed, std::string_view name);

}  // namespace gazette::tools
