// Whose header line a header line is. A header line ":Congo DR Economy" begins with ":Congo " as
// much as with ":Congo DR ": of the names it begins with, each followed by a space, the longest
// is the country meant. The one rule for the checker, which holds the index's names, and for
// gazette-index, which holds the names a user lists.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace gazette::datafile {

class HeaderOwners {
 public:
  // The next name, numbered by the names added before it; a name added again keeps its first
  // number.
  void Add(std::string_view name);

  // For a header line ":Name Topic": the number of the longest name it begins with followed by
  // a space; -1 for other lines and header lines of no name. With `topicNeeded`, a name is taken
  // only where at least one character follows its space.
  int OwnerOf(std::string_view line, bool topicNeeded = false) const;

 private:
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>{}(text);
    }
  };
  std::unordered_map<std::string, int, TextHash, std::equal_to<>> numberOf_;
  int added_ = 0;
};

}  // namespace gazette::datafile
