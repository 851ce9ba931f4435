// Fuzz target for comparing a section across the database. The input's first line is a text for
// the figure rule alone; the rest is worlda-k.txt, and every header line in it starts a record
// of the country it names (the text up to its first space), so that the records, their topics
// and sections are all the fuzzer's. The section compared is the first sub-heading under the
// first header line. Each figure lies within its text and is finite; the comparison lists every
// entry once, the ones with a figure first and largest first, ranks that count up from 1 and
// skip no entry ranked apart, whatever label and in either direction.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "datafile/comparison.h"
#include "datafile/country_index.h"
#include "datafile/database.h"
#include "datafile/figure.h"
#include "datafile/format.h"
#include "datafile/line_kinds.h"
#include "fuzz/fuzz_support.h"
#include "platform/files.h"
#include "tests/support/database_builder.h"

namespace gazette::fuzz {
namespace {

using namespace datafile;

void CheckFigure(std::string_view text) {
  const std::optional<Figure> figure = ReadFigure(text);
  if (!figure) return;
  Check(figure->begin < figure->end && figure->end <= text.size(), "a figure lies within its text");
  Check(std::isfinite(figure->value), "a figure is finite");
}

void CheckOrder(const Comparison& comparison, const CountryIndex& index, int label,
                bool smallestFirst) {
  const std::vector<ComparisonRow> rows = RankComparison(comparison, index, label, smallestFirst);
  Check(rows.size() == comparison.entries.size(), "every entry has one row");
  std::vector<bool> listed(comparison.entries.size(), false);
  bool figureless = false;
  const ComparisonRow* previous = nullptr;  // the row with a figure before
  std::vector<const ComparisonRow*> ranked;
  for (const ComparisonRow& row : rows) {
    const auto at = static_cast<std::size_t>(row.entry - comparison.entries.data());
    Check(at < listed.size() && !listed[at], "every entry is listed once");
    listed[at] = true;
    (void)row.Text();
    if (!row.HasFigure()) {
      figureless = true;
      Check(row.rank == 0, "an entry without a figure has no rank");
      continue;
    }
    Check(!figureless, "the entries with a figure come first");
    if (previous != nullptr) {
      const double a = *previous->figure->value, b = *row.figure->value;
      Check(smallestFirst ? a <= b : a >= b, "the figures are in order");
    }
    previous = &row;
    if (row.rank > 0) ranked.push_back(&row);
  }
  // from the largest: 1, then each rank the number of ranked rows so far, or the one before for
  // an equal figure
  if (smallestFirst) std::reverse(ranked.begin(), ranked.end());
  for (std::size_t i = 0; i < ranked.size(); ++i) {
    const bool tied = i > 0 && *ranked[i]->figure->value == *ranked[i - 1]->figure->value;
    Check(ranked[i]->rank == (tied ? ranked[i - 1]->rank : static_cast<int>(i) + 1),
          "ranks count up from 1, equal figures alike");
  }
}

}  // namespace
}  // namespace gazette::fuzz

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  gazette::fuzz::AbsolutePaths(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace gazette;
  using namespace gazette::datafile;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t firstEnd = std::min(input.find('\n'), input.size());
  fuzz::CheckFigure(input.substr(0, firstEnd));
  const std::string file(input.substr(std::min(firstEnd + 1, input.size())));

  // an index entry at each header line, its name the line's text up to the first space
  std::vector<testing_support::IndexEntry> entries;
  std::string topic, subHead;
  std::string country;
  for (std::size_t start = 0; start < file.size() && entries.size() < format::kMaxCountries;) {
    const std::size_t feed = std::min(file.find('\n', start), file.size());
    std::string_view line = std::string_view(file).substr(start, feed - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (IsHeaderLine(line) && start > 0) {
      const std::string_view name = line.substr(1, line.find(' ') - 1);
      entries.push_back({std::string(name), static_cast<std::int32_t>(start)});
      if (entries.size() == 1) {
        country = name;
        topic = HeaderTopic(line, name.size());
      }
    } else if (!entries.empty() && subHead.empty() && IsSubHeadingLine(line)) {
      subHead = SubHeadingName(line);
    }
    start = feed + 1;
  }

  fuzz::EnterPrivateFolder("compare_fuzz");
  platform::CloseAll();
  fuzz::WriteFile(format::kIndexFileName, testing_support::IndexBytes(entries));
  fuzz::WriteFile(format::kFirstDataFileName, file);
  fuzz::WriteFile(format::kSecondDataFileName, "");
  const Database database = Database::Open(".");
  const CountryIndex& index = database.Index();

  const Comparison comparison = CompareSection(database, {}, topic, subHead);
  fuzz::Check(comparison.label < static_cast<int>(comparison.labels.size()),
              "the first label is one of the labels");
  fuzz::Check(comparison.labels.empty() == (comparison.label < 0),
              "a comparison with labels starts at one of them");
  for (int label = -1; label < static_cast<int>(comparison.labels.size()); ++label) {
    fuzz::CheckOrder(comparison, index, label, false);
    fuzz::CheckOrder(comparison, index, label, true);
  }
  platform::CloseAll();
  return 0;
}
