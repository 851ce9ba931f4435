// The three rules of a name choice, tried in order, and the nearest names when none finds one.
#include "tools/print/name_choice.h"

#include <algorithm>
#include <functional>

#include "datafile/text_match.h"

namespace gazette::tools {
namespace {

std::string Folded(std::string_view text) {
  std::string folded(text);
  for (char& c : folded)
    c = static_cast<char>(datafile::FoldForMatch(static_cast<std::uint8_t>(c)));
  return folded;
}

// The different names that pass `test`, in list order.
std::vector<std::string> Passing(const std::vector<std::string>& names,
                                 const std::function<bool(const std::string&)>& test) {
  std::vector<std::string> passing;
  for (const std::string& name : names) {
    if (test(name) && std::find(passing.begin(), passing.end(), name) == passing.end())
      passing.push_back(name);
  }
  return passing;
}

// A typed name longer than any name can be is cut here before it is measured: past that its
// distance only grows, and the measure takes time with the product of the two lengths.
constexpr std::size_t kMeasuredBytes = 256;

// The entries a name no rule found may have meant: the nearest first, then in list order.
std::vector<std::string> Nearest(std::string_view typed, const std::vector<std::string>& names) {
  // a third of the letters wrong still reads as meant; a short name allows one
  const std::size_t limit = std::max<std::size_t>(1, std::min(typed.size(), kMeasuredBytes) / 3);
  std::vector<std::pair<std::size_t, std::string>> near;
  for (const std::string& name : names) {
    const std::size_t distance = NameDistance(typed, name);
    if (distance > limit) continue;
    if (std::none_of(near.begin(), near.end(), [&](const auto& n) { return n.second == name; }))
      near.emplace_back(distance, name);
  }
  std::stable_sort(near.begin(), near.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  if (near.size() > kNearestListed) near.resize(kNearestListed);
  std::vector<std::string> nearest;
  for (auto& n : near) nearest.push_back(std::move(n.second));
  return nearest;
}

}  // namespace

std::size_t NameDistance(std::string_view typed, std::string_view name) {
  const std::string a = Folded(typed.substr(0, kMeasuredBytes)), b = Folded(name);
  // rows of the edit distance between the first i letters of `a` and the first j of `b`: the
  // one before the last is kept for the swap of two letters
  std::vector<std::size_t> before(b.size() + 1), last(b.size() + 1), row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) last[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      row[j] = std::min({last[j] + 1, row[j - 1] + 1, last[j - 1] + (a[i - 1] != b[j - 1])});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        row[j] = std::min(row[j], before[j - 2] + 1);
    }
    std::swap(before, last);
    std::swap(last, row);
  }
  // the whole of `a` against every beginning of `b`, `b` whole included
  return *std::min_element(last.begin(), last.end());
}

NameChoice ChooseName(std::string_view typed, const std::vector<std::string>& names) {
  const std::string folded = Folded(typed);
  const std::function<bool(const std::string&)> rules[] = {
      [&](const std::string& name) { return name == typed; },
      [&](const std::string& name) { return Folded(name) == folded; },
      [&](const std::string& name) { return !typed.empty() && Folded(name).starts_with(folded); },
  };
  for (const auto& rule : rules) {
    std::vector<std::string> passing = Passing(names, rule);
    if (passing.size() == 1) return {NameChoice::Outcome::kFound, passing.front(), {}};
    if (passing.size() > 1) return {NameChoice::Outcome::kAmbiguous, {}, std::move(passing)};
  }
  std::vector<std::string> every = Passing(names, [](const std::string&) { return true; });
  if (every.size() <= kListedWhole) return {NameChoice::Outcome::kUnknown, {}, std::move(every)};
  return {NameChoice::Outcome::kUnknown, {}, Nearest(typed, every), true};
}

}  // namespace gazette::tools
