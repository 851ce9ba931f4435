// Telling whose header line a header line is.
#include "datafile/header_owners.h"

#include "datafile/line_kinds.h"

namespace gazette::datafile {

void HeaderOwners::Add(std::string_view name) { numberOf_.emplace(std::string(name), added_++); }

int HeaderOwners::OwnerOf(std::string_view line, bool topicNeeded) const {
  if (!IsHeaderLine(line) || numberOf_.empty()) return -1;
  int owner = -1;
  // each space may end the name; the last one that does is the longest
  for (std::size_t space = line.find(' ', 1); space != std::string_view::npos;
       space = line.find(' ', space + 1)) {
    if (topicNeeded && space + 1 == line.size()) break;
    const auto found = numberOf_.find(line.substr(1, space - 1));
    if (found != numberOf_.end()) owner = found->second;
  }
  return owner;
}

}  // namespace gazette::datafile
