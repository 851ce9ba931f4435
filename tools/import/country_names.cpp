// Country names from the package summary, with the fixes the record rules need.
#include "tools/import/country_names.h"

#include <array>
#include <utility>

#include "tools/common/tool_error.h"
#include "tools/import/cp437_text.h"
#include "tools/import/pieces.h"

namespace gazette::tools {
namespace {

// profiles the summary does not list
constexpr std::array<std::pair<std::string_view, std::string_view>, 2> kUnlisted = {{
    {"cc", "Curacao"},
    {"sk", "Sint Maarten"},
}};

// "Congo" would end the record of "Congo DR" (its header lines begin with ":Congo "), and
// likewise the Koreas would sort apart from their common name
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kRenamed = {{
    {"Congo", "Congo, Republic of the"},
    {"Congo DR", "Congo, Democratic Republic of the"},
    {"North Korea", "Korea, North"},
    {"South Korea", "Korea, South"},
}};

constexpr std::string_view kArticle = "The ";

}  // namespace

std::map<std::string, std::string> ReadSummaryNames(std::string_view summaryUtf8) {
  std::map<std::string, std::string> names;
  std::size_t start = 0;
  while (start < summaryUtf8.size()) {
    std::size_t end = summaryUtf8.find('\n', start);
    if (end == std::string_view::npos) end = summaryUtf8.size();
    std::string_view line = summaryUtf8.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() < 3 || line.front() != '`') continue;
    const std::size_t close = line.find('`', 1);
    if (close == std::string_view::npos || close == 1) continue;
    const std::string_view code = line.substr(1, close - 1);
    if (code.find(' ') != std::string_view::npos) continue;
    std::string name = FoldSpaces(Utf8ToCp437(line.substr(close + 1)));
    if (name.empty()) continue;
    names.emplace(std::string(code), std::move(name));
  }
  return names;
}

std::string CountryNameFor(std::string_view code,
                           const std::map<std::string, std::string>& summary) {
  std::string name;
  if (const auto found = summary.find(std::string(code)); found != summary.end()) {
    name = found->second;
  } else {
    for (const auto& [unlisted, fixed] : kUnlisted) {
      if (code == unlisted) name = fixed;
    }
  }
  if (name.empty()) {
    throw ToolError("profile '" + std::string(code) + "' has no name in SUMMARY.md");
  }
  for (const auto& [from, to] : kRenamed) {
    if (name == from) return std::string(to);
  }
  if (name.size() > kArticle.size() && name.starts_with(kArticle)) {
    name = name.substr(kArticle.size()) + ", The";
  }
  return name;
}

bool InFirstDataFile(std::string_view name) {
  return !name.empty() && name.front() >= 'A' && name.front() <= 'K';
}

}  // namespace gazette::tools
