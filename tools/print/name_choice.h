// How a name typed on the command line picks one entry of a list: the entry that equals it, else
// the one that equals it with case and accents folded, else the one it begins, folded alike.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gazette::tools {

struct NameChoice {
  enum class Outcome { kFound, kUnknown, kAmbiguous };
  Outcome outcome = Outcome::kUnknown;
  std::string name;                 // the entry chosen (kFound)
  std::vector<std::string> others;  // the candidates to list: the ones it may mean, or all
};

// Picks `typed` (code page 437) from `names`. Equal entries count as one. At each rule, more
// than one different entry is ambiguous and lists them; no entry at all lists every name.
NameChoice ChooseName(std::string_view typed, const std::vector<std::string>& names);

}  // namespace gazette::tools
