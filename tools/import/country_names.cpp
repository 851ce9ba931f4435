// Country names from the package summary or the profile's own forms, with the fixes the record
// rules need.
#include "tools/import/country_names.h"

#include <algorithm>
#include <array>
#include <set>
#include <utility>

#include "datafile/format.h"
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

// where a profile gives its names, and the labels of the forms there
constexpr std::string_view kNamesTopic = "Government";
constexpr std::string_view kNamesSection = "Country name";
constexpr std::string_view kShortLabel = "conventional short form";
constexpr std::string_view kLongLabel = "conventional long form";
constexpr std::string_view kFormerLabel = "former";
constexpr std::string_view kAbbreviationLabel = "abbreviation";

bool IsWordByte(char c) {
  const auto code = static_cast<unsigned char>(c);
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || code >= 0x80;
}

// The words of a name, ASCII letters in lower case, without "the": what stays of it when it
// is only reordered ("Holy See (Vatican City)") or given a leading article.
std::set<std::string> NameWords(std::string_view name) {
  std::set<std::string> words;
  std::string word;
  const auto end = [&] {
    if (!word.empty() && word != "the") words.insert(word);
    word.clear();
  };
  for (const char c : name) {
    if (!IsWordByte(c)) {
      end();
    } else {
      word += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
  }
  end();
  return words;
}

std::string Trimmed(std::string_view text) {
  const std::size_t from = text.find_first_not_of(' ');
  if (from == std::string_view::npos) return {};
  return std::string(text.substr(from, text.find_last_not_of(' ') - from + 1));
}

// The items of a list of names, "Congo Free State, Belgian Congo" or "a; b".
std::vector<std::string> ListItems(std::string_view text) {
  std::vector<std::string> items;
  std::size_t from = 0;
  while (from <= text.size()) {
    std::size_t to = text.find_first_of(",;", from);
    if (to == std::string_view::npos) to = text.size();
    std::string item = Trimmed(text.substr(from, to - from));
    if (!item.empty()) items.push_back(std::move(item));
    from = to + 1;
  }
  return items;
}

// A form gives `name` when it is the name, or one of a list of names, either of them perhaps
// with more in brackets ("Falkland Islands (Islas Malvinas)"). A name inside a longer one
// ("Macedonia" in "North Macedonia") is not given.
bool GivesName(std::string_view form, std::string_view name) {
  const auto gives = [&](std::string_view text) {
    return text == name || Trimmed(text.substr(0, text.find(" ("))) == name;
  };
  if (gives(form)) return true;
  const std::vector<std::string> items = ListItems(form);
  return std::any_of(items.begin(), items.end(),
                     [&](const std::string& item) { return gives(item); });
}

// Why `name` is out of date by the profile's forms; empty when it is not.
std::string Outdated(const std::string& name, const NameForms& forms) {
  if (!forms.longForm.empty() && name == forms.longForm) return "is the profile's long form";
  if (std::find(forms.former.begin(), forms.former.end(), name) != forms.former.end()) {
    return "is a former name in the profile";
  }
  const bool given = std::any_of(forms.all.begin(), forms.all.end(),
                                 [&](const std::string& form) { return GivesName(form, name); });
  return given ? std::string() : "is not among the profile's names";
}

// `form` can stand for `name` in the index: a name of its own, short enough for the menus.
bool IsOwnName(const std::string& form, const std::string& name) {
  if (form.empty() || form.size() > static_cast<std::size_t>(format::kMaxTopicWidth)) return false;
  if (form.find_first_of(",;:") != std::string::npos) return false;  // a list, or a note
  if (std::none_of(form.begin(), form.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
    return false;  // an abbreviation
  }
  const std::set<std::string> own = NameWords(form);
  const std::set<std::string> given = NameWords(name);
  return !std::includes(given.begin(), given.end(), own.begin(), own.end());
}

// The summary's form of a name the data text's rules need in another: a leading article moved
// to the end, and the names that would begin another.
std::string ListForm(std::string name) {
  for (const auto& [from, to] : kRenamed) {
    if (name == from) return std::string(to);
  }
  if (name.size() > kArticle.size() && name.starts_with(kArticle)) {
    name = name.substr(kArticle.size()) + ", The";
  }
  return name;
}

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

NameForms NameFormsOf(const std::vector<Topic>& topics) {
  NameForms forms;
  for (const Topic& topic : topics) {
    if (topic.name != kNamesTopic) continue;
    for (const Section& section : topic.sections) {
      if (section.field != kNamesSection) continue;
      for (const std::string& paragraph : section.paragraphs) {
        const std::size_t colon = paragraph.find(": ");
        if (colon == std::string::npos) continue;
        const std::string_view label = std::string_view(paragraph).substr(0, colon);
        if (!label.ends_with(" form") && label != kFormerLabel && label != kAbbreviationLabel)
          continue;
        const std::string text = Trimmed(std::string_view(paragraph).substr(colon + 2));
        if (text.empty() || text == "none") continue;
        forms.all.push_back(text);
        if (label == kShortLabel && forms.shortForm.empty()) forms.shortForm = text;
        if (label == kLongLabel && forms.longForm.empty()) forms.longForm = text;
        if (label == kFormerLabel) {
          for (std::string& one : ListItems(text)) forms.former.push_back(std::move(one));
        }
      }
      return forms;
    }
  }
  return forms;
}

std::string SummaryName(std::string_view code, const std::map<std::string, std::string>& summary) {
  if (const auto found = summary.find(std::string(code)); found != summary.end()) {
    return found->second;
  }
  for (const auto& [unlisted, fixed] : kUnlisted) {
    if (code == unlisted) return std::string(fixed);
  }
  throw ToolError("profile '" + std::string(code) + "' has no name in SUMMARY.md");
}

CountryName CountryNameFor(const std::string& given, const NameForms& forms) {
  const std::string quoted = "\"" + given + "\"";
  if (const std::string why = Outdated(given, forms);
      !why.empty() && IsOwnName(forms.shortForm, given)) {
    const std::string name = ListForm(forms.shortForm);
    return {name, quoted + " of SUMMARY.md " + why + "; named \"" + name +
                      "\" by its conventional short form"};
  }
  const std::string name = ListForm(given);
  if (name == given) return {name, {}};
  return {name, quoted + " of SUMMARY.md listed as \"" + name + "\""};
}

bool InFirstDataFile(std::string_view name) {
  return !name.empty() && name.front() >= 'A' && name.front() <= 'K';
}

}  // namespace gazette::tools
