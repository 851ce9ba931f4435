// Counts in the tools' messages, each with its noun in the singular for one and the plural
// otherwise ("1 entry", "0 topics", "2 sub-headings"), and the counts every tool ends with.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gazette::tools {

std::string Counted(std::int64_t count, std::string_view one, std::string_view many);

// What a database holds, as the importer, the indexer and the checker each report it.
std::string DatabaseCounts(std::int64_t entries, std::int64_t topics, std::int64_t subHeads);

}  // namespace gazette::tools
