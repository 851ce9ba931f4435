// The three rules of a name choice, tried in order.
#include "tools/print/name_choice.h"

#include <algorithm>
#include <functional>

#include "browser/datafile/text_match.h"

namespace gazette::tools {
namespace {

std::string Folded(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) c = static_cast<char>(browser::FoldForMatch(static_cast<std::uint8_t>(c)));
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

}  // namespace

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
  return {
      NameChoice::Outcome::kUnknown, {}, Passing(names, [](const std::string&) { return true; })};
}

}  // namespace gazette::tools
