// Every weekly edition of the country profiles in the folder GAZETTE_EDITIONS names (each a
// profiles-DATE.tar.xz that unpacks to package/): imported, checked clean, no markup left in
// any line, no "?" but the JSON's own, the index sorted and the countries named as the edition
// names them, every word of every field found on the country's pages in order, as a reader of
// its own here takes them from the JSON, and every page the record walk gives as the scans
// alone give it. Skipped, saying so, where the variable is unset.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "datafile/database.h"
#include "support/test_support.h"
#include "support/walk_agreement.h"
#include "tools/check/record_model.h"
#include "tools/common/codes_file.h"
#include "tools/common/data_set.h"
#include "tools_fixture.h"

namespace gazette::tools {
namespace {

namespace fs = std::filesystem;
using testing_support::ReadBytes;
using testing_support::RunProgram;
using testing_support::RunTool;
using testing_support::Tar;

bool IsAsciiAlnum(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A word of the JSON and the field it was read from.
struct SourceWord {
  std::string word;
  const std::string* field;
};

// The text of a JSON string as a reader sees it, reduced to what this test compares: tags gone
// (the ones inside a line without a trace, the others as a space), every character reference
// and every character outside ASCII replaced by \x01, which the import spells in its own way.
std::string Visible(std::string_view html) {
  static const std::vector<std::string_view> kInline = {
      "a", "b", "strong", "em", "i", "u", "span", "small", "sup", "sub", "font", "abbr"};
  std::string out;
  for (std::size_t i = 0; i < html.size();) {
    const char c = html[i];
    if (c == '<' && i + 1 < html.size() &&
        (std::isalpha(static_cast<unsigned char>(html[i + 1])) || html[i + 1] == '/' ||
         html[i + 1] == '!')) {
      const std::size_t close = html.find('>', i);
      if (close == std::string_view::npos) break;
      std::string_view tag = html.substr(i + 1, close - i - 1);
      if (!tag.empty() && tag.front() == '/') tag.remove_prefix(1);
      tag = tag.substr(0, tag.find_first_of(" \t\r\n/"));
      std::string name(tag);
      std::transform(name.begin(), name.end(), name.begin(), ::tolower);
      if (std::find(kInline.begin(), kInline.end(), name) == kInline.end()) out += ' ';
      i = close + 1;
    } else if (c == '&') {
      const std::size_t semi = html.find(';', i);
      const bool reference =
          semi != std::string_view::npos && semi > i + 1 && semi - i < 12 &&
          std::all_of(html.begin() + static_cast<std::ptrdiff_t>(i + 1),
                      html.begin() + static_cast<std::ptrdiff_t>(semi), [](char x) {
                        return IsAsciiAlnum(static_cast<unsigned char>(x)) || x == '#';
                      });
      out += reference ? '\x01' : '&';
      i = reference ? semi + 1 : i + 1;
    } else {
      out += static_cast<unsigned char>(c) < 0x80 ? c : '\x01';
      ++i;
    }
  }
  return out;
}

// The words of the JSON side: runs of letters, digits and \x01, kept when all ASCII.
void AddWords(std::string_view text, const std::string* field, std::vector<SourceWord>& words) {
  std::string word;
  bool plain = true;
  const auto end = [&] {
    if (!word.empty() && plain) words.push_back({word, field});
    word.clear();
    plain = true;
  };
  for (const char c : text) {
    if (IsAsciiAlnum(static_cast<unsigned char>(c))) {
      word += c;
    } else if (c == '\x01') {
      word += c;
      plain = false;
    } else {
      end();
    }
  }
  end();
}

// The first text a value gives, as a reader sees it: its own, or its first member's.
std::string FirstText(const nlohmann::ordered_json& value) {
  if (value.is_string()) return Visible(value.get_ref<const std::string&>());
  if (value.is_object()) {
    if (const auto text = value.find("text"); text != value.end()) return FirstText(*text);
  }
  if (value.is_object() || value.is_array()) {
    for (const auto& item : value) {
      if (std::string text = FirstText(item); !text.empty()) return text;
    }
  }
  return {};
}

// `text` begins with `key` and ":", letter case and leading spaces aside.
bool BeginsWithLabel(std::string_view text, std::string_view key) {
  text.remove_prefix(std::min(text.size(), text.find_first_not_of(" \n")));
  if (key.empty() || text.size() <= key.size() || text[key.size()] != ':') return false;
  for (std::size_t i = 0; i < key.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) !=
        std::tolower(static_cast<unsigned char>(key[i]))) {
      return false;
    }
  }
  return true;
}

// Every text of a field in document order: its own, then its members' keys and texts.
void FieldWords(const nlohmann::ordered_json& value, const std::string* field,
                std::vector<SourceWord>& words) {
  if (value.is_string()) {
    AddWords(Visible(value.get_ref<const std::string&>()), field, words);
  } else if (value.is_object()) {
    if (const auto text = value.find("text"); text != value.end()) FieldWords(*text, field, words);
    for (const auto& [key, member] : value.items()) {
      if (key == "text") continue;
      std::vector<SourceWord> inner;
      FieldWords(member, field, inner);
      if (inner.empty()) continue;  // an empty sub-field gives no label
      // nor one that its text begins with, nor the last part of one ("improved: total")
      const std::string first = FirstText(member);
      const std::size_t colon = key.rfind(": ");
      if (colon != std::string::npos && BeginsWithLabel(first, key.substr(colon + 2))) {
        AddWords(Visible(key.substr(0, colon)), field, words);
      } else if (!BeginsWithLabel(first, key)) {
        AddWords(Visible(key), field, words);
      }
      words.insert(words.end(), inner.begin(), inner.end());
    }
  } else if (value.is_array()) {
    for (const auto& item : value) FieldWords(item, field, words);
  } else if (value.is_number() || value.is_boolean()) {
    AddWords(value.dump(), field, words);
  }
}

// The words of the data text's side: runs of ASCII letters and digits.
std::vector<std::string_view> LineWords(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && !IsAsciiAlnum(static_cast<unsigned char>(line[i]))) ++i;
    const std::size_t start = i;
    while (i < line.size() && IsAsciiAlnum(static_cast<unsigned char>(line[i]))) ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// A tag of the markup the editions use, or a character reference: what the import must have
// read, so that none of it is left in a line.
bool HoldsMarkup(std::string_view line) {
  static const std::vector<std::string_view> kTags = {
      "p",  "br", "b",  "strong", "em", "span", "a",  "div",   "li",  "ul",  "ol", "table", "tr",
      "td", "h1", "h2", "h3",     "h4", "h5",   "h6", "small", "sup", "sub", "u",  "i"};
  for (std::size_t at = line.find('<'); at != std::string_view::npos; at = line.find('<', at + 1)) {
    std::size_t from = at + 1;
    if (from < line.size() && line[from] == '/') ++from;
    std::size_t to = from;
    while (to < line.size() && IsAsciiAlnum(static_cast<unsigned char>(line[to]))) ++to;
    std::string name(line.substr(from, to - from));
    std::transform(name.begin(), name.end(), name.begin(), ::tolower);
    const bool closed = to < line.size() && (line[to] == '>' || line[to] == ' ' || line[to] == '/');
    if (closed && std::find(kTags.begin(), kTags.end(), name) != kTags.end()) return true;
  }
  for (std::size_t at = line.find('&'); at != std::string_view::npos; at = line.find('&', at + 1)) {
    std::size_t to = at + 1;
    if (to < line.size() && line[to] == '#') ++to;
    const std::size_t start = to;
    while (to < line.size() && IsAsciiAlnum(static_cast<unsigned char>(line[to]))) ++to;
    if (to > start && to < line.size() && line[to] == ';') return true;
  }
  return false;
}

// Names an edition gives a country otherwise than its SUMMARY.md does, from the edition dated
// `since` on, and the list forms that stay.
const struct {
  std::string code, since, name;
} kOwnNames[] = {
    {"cv", "", "Cabo Verde"},
    {"ez", "2016", "Czechia"},
    {"wz", "2021", "Eswatini"},
    {"mk", "2021", "North Macedonia"},
    {"bf", "", "Bahamas, The"},
    {"ga", "", "Gambia, The"},
    {"ks", "", "Korea, South"},
    {"cg", "", "Congo, Democratic Republic of the"},
    {"vt", "", "Vatican City (Holy See)"},
};

// The editions are shared out over a few tests, edition k to test k modulo their number, so
// that each runs on its own and within its time limit also under the sanitizers.
constexpr int kSlots = 4;

class Editions : public testing::TestWithParam<int> {};

TEST_P(Editions, EachImportsCleanWithEveryFieldsWordsOnItsPages) {
  const char* folder = std::getenv("GAZETTE_EDITIONS");
  if (folder == nullptr || *folder == '\0') {
    GTEST_SKIP() << "skipped: GAZETTE_EDITIONS is not set, so there are no editions to import";
  }
  std::vector<fs::path> editions;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.size() > 7 && name.compare(name.size() - 7, 7, ".tar.xz") == 0) {
      editions.push_back(entry.path());
    }
  }
  std::sort(editions.begin(), editions.end());
  ASSERT_FALSE(editions.empty()) << "no *.tar.xz in " << folder;
  if (static_cast<std::size_t>(GetParam()) >= editions.size()) {
    GTEST_SKIP() << "skipped: " << editions.size() << " editions, none for this test";
  }
  for (std::size_t k = static_cast<std::size_t>(GetParam()); k < editions.size(); k += kSlots) {
    const fs::path& edition = editions[k];
    SCOPED_TRACE(edition.filename().string());
    gazette::testing_support::TempDir dir;
    const auto unpack =
        RunProgram(Tar(), {"-xJf", edition.string(), "-C", dir.Path().string()}, dir.Path());
    ASSERT_EQ(unpack.status, 0) << unpack.err;
    const fs::path package = dir.Path() / "package";
    const fs::path data = dir.Path() / "data";
    const auto import = RunTool("gazette-import", {package.string(), data.string()}, dir.Path());
    ASSERT_EQ(import.status, 0) << import.err;
    const auto check = RunTool("gazette-check", {data.string()}, dir.Path());
    EXPECT_EQ(check.status, 0) << check.out;

    // a "?" of the data only where the JSON has one, or a replacement character
    std::size_t sourceMarks = 0, dataMarks = 0;
    for (const auto& region : fs::directory_iterator(package)) {
      if (!region.is_directory() || region.path().filename() == "meta") continue;
      for (const auto& entry : fs::directory_iterator(region.path())) {
        if (entry.path().extension() != ".json") continue;
        const std::string bytes = ReadBytes(entry.path());
        sourceMarks += static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '?'));
        for (std::size_t at = bytes.find("\xEF\xBF\xBD"); at != std::string::npos;
             at = bytes.find("\xEF\xBF\xBD", at + 3)) {
          ++sourceMarks;
        }
      }
    }
    const DataSet set = ReadDataSet(data);
    // the record walk of the search and the checker gives every page as it is read alone
    gazette::testing_support::ExpectWalksAgreeWithScans(datafile::Database::Open(data));
    // and the search, walking only where a word may lie, finds what walking every record does
    gazette::testing_support::ExpectFindAgreesWithWalks(
        datafile::Database::Open(data), {"danube", "lithium", "main-danube canal", "note:"});
    for (const DataFile& file : set.files) {
      datafile::LineSource source = LinesOf(file);
      datafile::SourceLine each;
      while (source.Next(each)) {
        EXPECT_FALSE(HoldsMarkup(each.text))
            << file.name << ":" << each.index + 1 << ": " << each.text;
        EXPECT_EQ(each.text.find("??"), std::string_view::npos)
            << file.name << ":" << each.index + 1 << ": " << each.text;
        dataMarks += static_cast<std::size_t>(std::count(each.text.begin(), each.text.end(), '?'));
      }
    }
    EXPECT_LE(dataMarks, sourceMarks) << "a \"?\" for a character that has a spelling";

    // the index sorted, each entry's profile code beside it, and the names the edition gives
    for (std::size_t i = 1; i < set.index.entries.size(); ++i) {
      EXPECT_LT(set.index.entries[i - 1].name, set.index.entries[i].name);
    }
    std::vector<Problem> lineProblems, entryProblems, unknownProblems;
    std::uint64_t unlisted = 0;
    const Survey survey = SurveyData(set, lineProblems, entryProblems, unknownProblems, unlisted);
    std::map<std::string, const RecordBounds*> recordOf;
    for (const RecordBounds& record : survey.records) {
      recordOf[set.index.entries[static_cast<std::size_t>(record.entry)].name] = &record;
    }
    const std::vector<CodedName> codes = ReadCodes(ReadBytes(data / kCodesFileName));
    ASSERT_EQ(codes.size(), set.index.entries.size());
    std::map<std::string, std::string> nameOf;  // code -> name
    for (std::size_t i = 0; i < codes.size(); ++i) {
      EXPECT_EQ(codes[i].name, set.index.entries[i].name);
      nameOf[codes[i].code] = codes[i].name;
    }
    const std::string date = edition.filename().string().substr(9, 10);
    for (const auto& [code, since, name] : kOwnNames) {
      if (date >= since) {
        EXPECT_EQ(nameOf[code], name) << code;
      }
    }
    int compared = 0;
    for (const auto& region : fs::directory_iterator(package)) {
      if (!region.is_directory() || region.path().filename() == "meta") continue;
      for (const auto& entry : fs::directory_iterator(region.path())) {
        if (entry.path().extension() != ".json") continue;
        const auto name = nameOf.find(entry.path().stem().string());
        if (name == nameOf.end() || recordOf.count(name->second) == 0) continue;
        const RecordBounds& record = *recordOf[name->second];
        SCOPED_TRACE(name->second);
        const auto doc = nlohmann::ordered_json::parse(ReadBytes(entry.path()));
        std::deque<std::string> fields;  // "Topic / Field", for the failure's message
        std::vector<SourceWord> words;
        for (const auto& [category, value] : doc.items()) {
          for (const auto& [field, inner] : value.items()) {
            fields.push_back(category + " / " + field);
            std::vector<SourceWord> own;
            FieldWords(inner, &fields.back(), own);
            if (own.empty()) continue;
            AddWords(Visible(field), &fields.back(), words);
            words.insert(words.end(), own.begin(), own.end());
          }
        }
        // a word too long for a line is cut, and goes on at the start of the next line
        const DataFile& file = set.files[static_cast<std::size_t>(record.file)];
        std::vector<std::pair<std::string, bool>> page;  // a word, and whether it ends a line
        datafile::LineSource source = LinesOf(file, record.firstHeaderOffset, record.firstHeader);
        datafile::SourceLine each;
        while (source.Next(each) && each.index < record.end) {
          const std::vector<std::string_view> line = LineWords(each.text);
          for (std::size_t w = 0; w < line.size(); ++w)
            page.emplace_back(line[w], w + 1 == line.size());
        }
        std::size_t next = 0;
        for (std::size_t j = 0; j < page.size() && next < words.size(); ++j) {
          const std::string& want = words[next].word;
          if (page[j].first == want) {
            ++next;
          } else if (page[j].second && j + 1 < page.size() &&
                     want == page[j].first + page[j + 1].first) {
            ++next;
            ++j;
          }
        }
        EXPECT_EQ(next, words.size())
            << "the words of " << (next < words.size() ? *words[next].field : "")
            << " are not all on its page, from \"" << (next < words.size() ? words[next].word : "")
            << "\" on";
        ++compared;
      }
    }
    EXPECT_GT(compared, 250);
  }
}

INSTANTIATE_TEST_SUITE_P(Share, Editions, testing::Range(0, kSlots));

}  // namespace
}  // namespace gazette::tools
