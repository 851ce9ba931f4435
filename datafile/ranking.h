// The order of a comparison: the entries with a figure largest first (or smallest first), each
// with its rank; the entries that are no country (World and the European Union, which sum
// others, and the oceans) in their place by figure but without a rank, so that they move no
// other entry's rank; then the entries without a figure, unranked, in index order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace gazette::datafile {

// The entries ranked apart: World, the European Union, and every "... Ocean".
bool StandsApart(std::string_view name);

struct RankInput {
  std::optional<double> value;
  bool standsApart = false;
};

struct RankedEntry {
  std::size_t input = 0;  // which of the inputs
  int rank = 0;           // 1 for the largest figure, equal figures the same; 0 for none
};

// Every input once, in the order above. `inputs` are in index order. Ranks count from the
// largest figure in either direction, so that an entry keeps its rank when the order turns.
std::vector<RankedEntry> RankFigures(std::span<const RankInput> inputs, bool smallestFirst);

}  // namespace gazette::datafile
