// Comparing one section across the database: every entry whose record has the sub-heading under
// the topic, the figure its page states under each label, and the entries put in order by the
// figures of one label. Reads the database with a line reader of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "datafile/country_index.h"
#include "datafile/database.h"
#include "datafile/finder.h"

namespace gazette::datafile {

// The figure an entry's page states under one label.
struct LabelFigure {
  std::int16_t label = 0;  // into Comparison::labels
  std::optional<double> value;
  std::string figureText;  // as written; empty when there is none
  std::string line;        // the line it was read from, else the label's first line
};

struct ComparedEntry {
  std::int16_t entry = 0;                     // in the index
  std::string firstLine;                      // the page's first line under its sub-heading line
  std::vector<LabelFigure> figures;           // in the order of the page
  const LabelFigure* Under(int label) const;  // nullptr when the page has no such label
};

struct Comparison {
  // Every label under which some page states a figure, in the order the pages give them; ""
  // for the lines before the first labelled one.
  std::vector<std::string> labels;
  int label = -1;  // the one compared first: the first of those most entries state; -1: none
  std::vector<ComparedEntry> entries;  // in index order
};

// The section `subHead` under `topic` in every record of the data files `files` lets through.
Comparison CompareSection(const Database& database, SearchedFiles files, std::string_view topic,
                          std::string_view subHead);

// One row of the order by one label.
struct ComparisonRow {
  const ComparedEntry* entry = nullptr;
  int rank = 0;                         // 0: none (no figure, or an entry that stands apart)
  const LabelFigure* figure = nullptr;  // the entry's figure under the label; may be nullptr
  bool HasFigure() const { return figure != nullptr && figure->value.has_value(); }
  // What the row shows beside the name: the figure as written, else the start of the line.
  std::string_view Text() const;
};

// The entries of `comparison` in the order of `label`'s figures (RankFigures): every entry
// once. With a label of -1, every entry unranked in index order.
std::vector<ComparisonRow> RankComparison(const Comparison& comparison, const CountryIndex& index,
                                          int label, bool smallestFirst);

}  // namespace gazette::datafile
