// The figures a section's page states, one for each label of its lines: "total: 9,596,960 sq km",
// "land: ...", and the unlabelled lines before the first labelled one under the empty label. A
// labelled line goes on over the unlabelled lines after it, up to the next labelled line, as the
// importer wraps a long line, so that a parenthesis closed on the next line is still seen.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gazette::datafile {

// Labels longer than this are taken for text with a colon in it.
inline constexpr std::size_t kMaxLabelLength = 60;
// A page with more labels than this keeps its first ones: every line of a damaged page may hold
// one.
inline constexpr std::size_t kMaxLabelsPerPage = 24;

// The label of a body line: the text before its first ": ", when that begins with a letter or a
// digit and is at most kMaxLabelLength long. nullopt for an unlabelled line.
std::optional<std::string_view> LineLabel(std::string_view line);

struct SectionFigure {
  std::string_view label;  // "" for the lines before the first labelled one
  std::optional<double> value;
  std::string_view figureText;  // the figure as written; empty when there is none
  std::size_t line = 0;         // the line it was read from, else the label's first line
};

// For each label of the page's body lines (the sub-heading line not among them), the first of
// its lines; in the order of the page. Notes ("note:", "note 2:") state no figure and are left
// out. The views point into `lines`.
std::vector<SectionFigure> ReadSectionFigures(std::span<const std::string> lines);

}  // namespace gazette::datafile
