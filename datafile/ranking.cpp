// Ranking by figure: one stable sort, ranks counted down from the largest.
#include "datafile/ranking.h"

#include <algorithm>
#include <array>

namespace gazette::datafile {
namespace {

// Their figures are the sums of others'.
constexpr std::array<std::string_view, 2> kSums{"World", "European Union"};
constexpr std::string_view kOcean = " Ocean";

}  // namespace

bool StandsApart(std::string_view name) {
  return std::find(kSums.begin(), kSums.end(), name) != kSums.end() ||
         (name.size() > kOcean.size() && name.substr(name.size() - kOcean.size()) == kOcean);
}

std::vector<RankedEntry> RankFigures(std::span<const RankInput> inputs, bool smallestFirst) {
  std::vector<RankedEntry> figured, without;
  for (std::size_t i = 0; i < inputs.size(); ++i)
    (inputs[i].value ? figured : without).push_back({i, 0});
  const auto valueOf = [&inputs](const RankedEntry& e) { return *inputs[e.input].value; };
  // largest first, equal figures in index order
  std::stable_sort(figured.begin(), figured.end(), [&](const RankedEntry& a, const RankedEntry& b) {
    return valueOf(a) > valueOf(b);
  });
  // an entry with the figure of the ranked entry before it shares its rank
  int ranked = 0;
  const RankedEntry* previous = nullptr;
  for (RankedEntry& e : figured) {
    if (inputs[e.input].standsApart) continue;
    ++ranked;
    e.rank = previous != nullptr && valueOf(*previous) == valueOf(e) ? previous->rank : ranked;
    previous = &e;
  }
  if (smallestFirst) {
    std::stable_sort(
        figured.begin(), figured.end(),
        [&](const RankedEntry& a, const RankedEntry& b) { return valueOf(a) < valueOf(b); });
  }
  figured.insert(figured.end(), without.begin(), without.end());
  return figured;
}

}  // namespace gazette::datafile
