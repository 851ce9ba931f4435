// gazette-print [-d FOLDER] [COUNTRY [TOPIC [SUB-HEADING]]] | [-d FOLDER] --find WORDS |
// [-d FOLDER] --rank TOPIC SUB-HEADING [LABEL] | -d SHELF --editions [--figure] COUNTRY TOPIC
// SUB-HEADING: what the browser shows at a level of the menus, every section a search finds, a
// section's comparison across the database, or one section through the editions of a shelf, for
// a shell or a screen reader. Reads the database through the browser's own scans, and writes
// nothing.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "datafile/comparison.h"
#include "datafile/database.h"
#include "datafile/edition_set.h"
#include "datafile/edition_shelf.h"
#include "datafile/finder.h"
#include "datafile/levels.h"
#include "datafile/menu_tables.h"
#include "datafile/section_figures.h"
#include "datafile/section_lookup.h"
#include "datafile/text_match.h"
#include "platform/command_line.h"
#include "tools/common/tool_error.h"
#include "tools/common/tool_main.h"
#include "tools/print/name_choice.h"
#include "tools/print/shell_text.h"

namespace {

using namespace gazette;

constexpr int kFound = 0, kNotFound = 1, kTrouble = 2;

constexpr std::size_t kLevels = 3;  // country, topic, sub-heading

const platform::CommandLineSyntax kSyntax{
    .program = "gazette-print",
    .synopsis =
        "[-d FOLDER] [COUNTRY [TOPIC [SUB-HEADING]]]\n"
        "       gazette-print [-d FOLDER] --find WORDS\n"
        "       gazette-print [-d FOLDER] --rank TOPIC SUB-HEADING [LABEL]\n"
        "       gazette-print -d SHELF --editions [--figure] COUNTRY TOPIC SUB-HEADING",
    .help =
        "  prints the countries, a country's topics, a topic's sub-headings or a sub-heading's\n"
        "  page of the database in FOLDER (default: the current folder), every section\n"
        "  WORDS are in, every entry ranked by its figure in a section, or a sub-heading's\n"
        "  page in every edition of a shelf, oldest first (with --figure one line an edition:\n"
        "  date, figure, line) (man gazette-print)\n",
    .valueOptions = {"-d", "--find", "--rank"},
    .flagOptions = {"--editions", "--figure"},
    .maxOperands = SIZE_MAX,  // the words to find; the names are counted below
};

// A comparison names its section and may name a label.
constexpr std::size_t kRankNames = 3;

struct Options {
  std::string folder = ".";
  bool find = false;
  bool rank = false;
  bool editions = false;           // the section in every edition of a shelf
  bool figure = false;             // with editions: one line an edition
  std::vector<std::string> words;  // names of the levels, the words to find, or the section
};

class Printer {
 public:
  explicit Printer(tools::Charset charset) : charset_(charset) {}
  void Line(std::string_view cp437) const { Write(tools::ShellText(cp437, charset_) + "\n"); }
  // Fields apart by tabs, which a field's own tab (a glyph in the data) never is.
  void Fields(std::initializer_list<std::string_view> fields) const {
    std::string text;
    for (const std::string_view field : fields) {
      text += tools::ShellText(field, charset_);
      text += '\t';
    }
    if (!text.empty()) text.pop_back();
    Write(text + "\n");
  }
  std::string Shown(std::string_view cp437) const { return tools::ShellText(cp437, charset_); }
  // What came from outside the data (the command line), as text.
  std::string Outside(std::string_view text) const { return tools::ForTerminal(text, charset_); }
  std::string Typed(std::string_view typed) const { return tools::TypedText(typed, charset_); }

 private:
  // Stops the tool when the line cannot be written: a search into a full disk ends at once.
  static void Write(const std::string& text) {
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size())
      throw tools::ToolError(std::string("standard output: ") + std::strerror(errno));
  }

  tools::Charset charset_;
};

template <std::size_t N>
std::vector<std::string> Names(const std::array<std::string, N>& table, std::int16_t last) {
  std::vector<std::string> names;
  for (std::int16_t i = 0; i <= last && i < static_cast<std::int16_t>(N); ++i)
    names.push_back(table[static_cast<std::size_t>(i)]);
  return names;
}

// What a level's names are called, one and many.
struct Level {
  const char* one;
  const char* many;
};
constexpr Level kCountries{"country", "countries"}, kTopics{"topic", "topics"},
    kSubHeads{"sub-heading", "sub-headings"}, kLabels{"label", "labels"};

// Picks the name typed for one level, or says why not (status 1).
bool Choose(const Printer& out, Level level, std::string_view typed,
            const std::vector<std::string>& names, std::string& chosen) {
  const tools::NameChoice choice = tools::ChooseName(out.Typed(typed), names);
  if (choice.outcome == tools::NameChoice::Outcome::kFound) {
    chosen = choice.name;
    return true;
  }
  const std::string shown = out.Outside(typed);
  if (choice.outcome == tools::NameChoice::Outcome::kAmbiguous) {
    std::fprintf(stderr, "gazette-print: \"%s\" could be any of these %s:\n", shown.c_str(),
                 level.many);
  } else if (!choice.nearest) {
    std::fprintf(stderr, "gazette-print: no %s \"%s\"; the %s are:\n", level.one, shown.c_str(),
                 level.many);
  } else if (!choice.others.empty()) {
    std::fprintf(stderr, "gazette-print: no %s \"%s\"; nearest to it:\n", level.one, shown.c_str());
  } else {
    std::fprintf(stderr, "gazette-print: no %s \"%s\", nor one near it among the %zu %s\n",
                 level.one, shown.c_str(), names.size(), level.many);
  }
  for (const std::string& name : choice.others)
    std::fprintf(stderr, "  %s\n", out.Shown(name).c_str());
  return false;
}

struct Database {
  datafile::Database data;
  datafile::SearchedFiles present;  // the data files at hand, the only ones read
};

// Opens the database in the current folder as the browser reads it, but creates no missing file.
bool OpenDatabase(Database& db) {
  if (!std::filesystem::is_regular_file(format::kIndexFileName)) {
    std::fprintf(stderr, "gazette-print: no %s here\n", format::kIndexFileName);
    return false;
  }
  db.data = datafile::Database::Open(".");
  db.present = {.first = db.data.AtHand(format::Half::First),
                .second = db.data.AtHand(format::Half::Second)};
  return true;
}

// Warns of a data file that is missing; false when both are.
bool SayMissing(const Database& db, const char* notDone) {
  if (!db.present.first && !db.present.second) {
    std::fprintf(stderr, "gazette-print: %s and %s are both missing\n", format::kFirstDataFileName,
                 format::kSecondDataFileName);
    return false;
  }
  for (const format::Half half : format::kHalves) {
    if (!db.present.Has(half)) {
      std::fprintf(stderr, "gazette-print: %s is missing; not %s\n", format::FileNameOf(half),
                   notDone);
    }
  }
  return true;
}

// The typed names chosen level by level, as far as they go.
struct Walk {
  std::int16_t entry = -1;
  std::string country, topic, subHead;
  std::vector<std::string> below;  // the names of the level after the last one typed
};

// Chooses each typed name among its level's names (each failure says why, status 1); kTrouble
// for a country whose data file is missing.
int WalkLevels(const datafile::Database& data, const std::vector<std::string>& words,
               const Printer& out, Walk& walk) {
  const datafile::CountryIndex& index = data.Index();
  walk.below = Names(index.CountryName, index.CountryLast);
  if (words.empty()) return kFound;
  if (!Choose(out, kCountries, words[0], walk.below, walk.country)) return kNotFound;
  walk.entry = 0;
  while (index.CountryName[static_cast<std::size_t>(walk.entry)] != walk.country) ++walk.entry;
  const format::Half half = data.RecordOf(walk.entry).half;
  if (!data.AtHand(half)) {
    std::fprintf(stderr, "gazette-print: %s is in %s, which is missing\n",
                 out.Shown(walk.country).c_str(), format::FileNameOf(half));
    return kTrouble;
  }

  datafile::TopicTable topics;
  datafile::ReadTopics(data, walk.entry, topics);
  walk.below = Names(topics.TopicName, topics.TopicLast);
  if (words.size() == 1) return kFound;
  if (!Choose(out, kTopics, words[1], walk.below, walk.topic)) return kNotFound;

  datafile::SubHeadTable subHeads;
  datafile::ReadSubHeads(data, walk.entry, walk.topic, subHeads);
  walk.below = Names(subHeads.SubHeadName, subHeads.SubHeadLast);
  if (words.size() == 2) return kFound;
  if (!Choose(out, kSubHeads, words[2], walk.below, walk.subHead)) return kNotFound;
  walk.below.clear();
  return kFound;
}

int PrintLevel(const Database& db, const Options& options, const Printer& out) {
  Walk walk;
  const int status = WalkLevels(db.data, options.words, out, walk);
  if (status != kFound) return status;
  if (options.words.size() < kLevels) {
    for (const std::string& name : walk.below) out.Line(name);
    return kFound;
  }
  datafile::PageTable page;
  datafile::ReadPage(db.data, walk.entry, walk.topic, walk.subHead, page);
  for (const std::string& line : Names(page.PageLine, page.PageLast)) out.Line(line);
  return kFound;
}

int PrintFound(const Database& db, const Options& options, const Printer& out) {
  std::string words;
  for (const std::string& word : options.words) words += (words.empty() ? "" : " ") + word;
  const std::string query = datafile::FoldQuery(out.Typed(words));
  if (query.empty()) {
    std::fprintf(stderr, "gazette-print: nothing to find\n");
    return kTrouble;
  }
  if (!SayMissing(db, "searched")) return kTrouble;
  const datafile::FindResult found =
      datafile::FindInDatabase(db.data, query, db.present, static_cast<std::size_t>(-1));
  for (const datafile::Hit& hit : found.hits) {
    const std::string& country = db.data.Index().CountryName[static_cast<std::size_t>(hit.entry)];
    out.Line(datafile::HitPath(country, hit) + ": " + hit.line);
  }
  return found.hits.empty() ? kNotFound : kFound;
}

// A figure as a plain number: no separators, no exponent, as few digits as give it back.
std::string PlainNumber(double value) {
  if (value == 0) return "0";  // and not "-0"
  char text[400];              // the largest double has 309 digits
  const auto [end, error] =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  return error == std::errc() ? std::string(text, end) : std::string();
}

// One line an entry, as the browser's comparison orders them: the rank (empty for none), the
// name, the figure as a plain number (empty for none) and the line it was read from, tab apart.
int PrintRanking(const Database& db, const Options& options, const Printer& out) {
  if (!SayMissing(db, "compared")) return kTrouble;
  std::string topic, subHead;
  if (!Choose(out, kTopics, options.words[0], datafile::TopicsInDatabase(db.data, db.present),
              topic) ||
      !Choose(out, kSubHeads, options.words[1],
              datafile::SubHeadsInDatabase(db.data, db.present, topic), subHead))
    return kNotFound;
  const datafile::Comparison comparison =
      datafile::CompareSection(db.data, db.present, topic, subHead);
  int label = comparison.label;
  if (options.words.size() == kRankNames) {
    std::string name;
    if (!Choose(out, kLabels, options.words[2], comparison.labels, name)) return kNotFound;
    label = static_cast<int>(std::find(comparison.labels.begin(), comparison.labels.end(), name) -
                             comparison.labels.begin());
  }
  for (const datafile::ComparisonRow& row :
       datafile::RankComparison(comparison, db.data.Index(), label, false)) {
    const std::string& line = row.figure != nullptr ? row.figure->line : row.entry->firstLine;
    out.Fields({row.rank > 0 ? std::to_string(row.rank) : "",
                db.data.Index().CountryName[static_cast<std::size_t>(row.entry->entry)],
                row.HasFigure() ? PlainNumber(*row.figure->value) : "", line});
  }
  return kFound;
}

// An edition's row of the time series: its date, the figure of the page's first label that
// states one as a plain number, and that figure's line; a page without a figure gives no figure
// and its first line.
void PrintFigure(const Printer& out, const std::string& date, const datafile::PageTable& page) {
  const std::vector<std::string> body = Names(page.PageLine, page.PageLast);
  const std::span<const std::string> lines(body.data() + (body.empty() ? 0 : 1),
                                           body.empty() ? 0 : body.size() - 1);
  for (const datafile::SectionFigure& figure : datafile::ReadSectionFigures(lines)) {
    if (!figure.value || figure.line >= lines.size()) continue;
    out.Fields({date, PlainNumber(*figure.value), lines[figure.line]});
    return;
  }
  out.Fields({date, "", lines.empty() ? std::string_view() : std::string_view(lines.front())});
}

// The section the names choose, in every edition of the shelf, oldest first: the names are
// chosen in the edition FOLDER is, or in the newest when FOLDER is the shelf; the others find
// the country by its profile code and the section by its names.
int PrintEditions(const Options& options, const Printer& out) {
  std::vector<datafile::ShelfEdition> editions = datafile::EditionsOnShelf(".");
  std::size_t chosenIn = editions.empty() ? 0 : editions.size() - 1;
  if (editions.empty()) {
    if (const auto place = datafile::PlaceOnShelf(".")) {
      editions = place->editions;
      chosenIn = place->current;
    }
  }
  if (editions.empty()) {
    std::fprintf(stderr, "gazette-print: %s is no shelf of editions, nor one of its editions\n",
                 out.Outside(options.folder).c_str());
    return kTrouble;
  }
  datafile::EditionSet set(std::move(editions));
  const datafile::Database* data = set.Open(chosenIn);
  if (data == nullptr) {
    std::fprintf(stderr, "gazette-print: the %s edition cannot be read\n",
                 set.Date(chosenIn).c_str());
    return kTrouble;
  }
  Walk walk;
  const int status = WalkLevels(*data, options.words, out, walk);
  if (status != kFound) return status;
  const datafile::SectionKey key = set.KeyOf(chosenIn, walk.entry, walk.topic, walk.subHead);
  datafile::PageTable opened;
  datafile::ReadPage(*data, walk.entry, walk.topic, walk.subHead, opened);
  for (std::size_t i = 0; i < set.Count(); ++i) {
    datafile::PageTable page;
    bool found = true;
    if (i == chosenIn) {
      page = opened;
    } else {
      found = set.ReadSection(i, key, page);
    }
    if (!found) datafile::MissingSectionPage(opened.PageLine[0], set.Date(i), page);
    if (options.figure) {
      if (found) {
        PrintFigure(out, set.Date(i), page);
      } else {
        out.Fields({set.Date(i), "", page.PageLine[1]});
      }
      continue;
    }
    if (i > 0) out.Line("");
    out.Line(set.Date(i));
    for (const std::string& line : Names(page.PageLine, page.PageLast)) out.Line(line);
  }
  return kFound;
}

}  // namespace

int main(int argc, char** argv) {
  const platform::CommandLine line = platform::ReadCommandLine(argc, argv, kSyntax);
  if (line.exitStatus) return *line.exitStatus;
  Options options;
  options.folder = line.Value("-d").value_or(".");
  if (const auto first = line.Value("--find")) {
    options.find = true;
    options.words.push_back(*first);
  }
  if (const auto topic = line.Value("--rank")) {
    options.rank = true;
    options.words.push_back(*topic);
  }
  options.words.insert(options.words.end(), line.operands.begin(), line.operands.end());
  options.editions = line.Has("--editions");
  options.figure = line.Has("--figure");
  if ((options.figure && !options.editions) ||
      (options.editions && (options.find || options.rank || options.words.size() != kLevels))) {
    std::fprintf(stderr,
                 "gazette-print: --editions takes a country, a topic and a sub-heading, and "
                 "--figure goes with it\n(gazette-print --help says more)\n");
    return kTrouble;
  }
  if (options.find && options.rank) {
    std::fprintf(stderr,
                 "gazette-print: --find and --rank do not go together\n"
                 "(gazette-print --help says more)\n");
    return kTrouble;
  }
  if (options.rank &&
      (options.words.size() < kRankNames - 1 || options.words.size() > kRankNames)) {
    std::fprintf(stderr,
                 "gazette-print: --rank takes a topic, a sub-heading and perhaps a label\n"
                 "(gazette-print --help says more)\n");
    return kTrouble;
  }
  if (!options.find && !options.rank && options.words.size() > kLevels) {
    std::fprintf(stderr,
                 "gazette-print: more names than levels\n(gazette-print --help says more)\n");
    return kTrouble;
  }
  const Printer out(tools::LocaleCharset());
  if (chdir(options.folder.c_str()) != 0) {
    std::fprintf(stderr, "gazette-print: %s: not a folder\n", out.Outside(options.folder).c_str());
    return kTrouble;
  }
  return tools::RunTool(
      "gazette-print",
      [&] {
        if (options.editions) return PrintEditions(options, out);
        Database db;
        if (!OpenDatabase(db)) return kTrouble;
        if (options.rank) return PrintRanking(db, options, out);
        return options.find ? PrintFound(db, options, out) : PrintLevel(db, options, out);
      },
      kTrouble);
}
