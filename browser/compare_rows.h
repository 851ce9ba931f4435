// What the comparison menu shows: a row a compared entry (its rank, name and figure, and a bar
// of block characters whose length shows the figure against the largest) and the title that
// names the section, the label and how many entries were ranked.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "datafile/comparison.h"

namespace gazette::browser {

// The text of a row, without the highlight's leading space: 77 characters.
inline constexpr int kCompareRowWidth = 77;

// How long the bars are drawn: against the largest ranked figure, on a logarithmic scale when
// the ranked figures span more than three orders of magnitude.
struct BarScale {
  double largest = 0;   // 0: no bars (no ranked figure above 0)
  double smallest = 0;  // the smallest ranked figure above 0
  bool logarithmic = false;
};
BarScale ScaleOf(std::span<const datafile::ComparisonRow> rows);

// "  1 China                      1,416,043,270 ████████▌", a bar only on ranked rows; a row
// without a figure shows the start of its line after the name.
std::string CompareRowText(const datafile::ComparisonRow& row, std::string_view name,
                           const BarScale& scale);

// "Population: 238 ranked", "Area, land: 255 ranked, log scale, smallest first in A-K": at most
// `width` characters, the section's name cut to make room.
struct TitleParts {
  std::string_view subHead = {};
  std::string_view label = {};  // empty: none
  int ranked = 0;
  int listed = 0;
  bool hasFigures = true;
  bool logarithmic = false;
  bool smallestFirst = false;
  std::string_view half = {};  // "" when both data files were compared, else "A-K" or "L-Z"
};
std::string CompareTitle(const TitleParts& parts, std::size_t width);

}  // namespace gazette::browser
