// The counts in the tools' messages.
#include "tools/common/counted.h"

namespace gazette::tools {

// Words counts for messages: Counted uses the singular for exactly 1, and DatabaseCounts joins
// three such phrases, as in "1 entry, 0 topics, 2 sub-headings".
std::string Counted(std::int64_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

std::string DatabaseCounts(std::int64_t entries, std::int64_t topics, std::int64_t subHeads) {
  return Counted(entries, "entry", "entries") + ", " + Counted(topics, "topic", "topics") + ", " +
         Counted(subHeads, "sub-heading", "sub-headings");
}

}  // namespace gazette::tools
