// The figure rule: which number a line of a page states, read as the page writes it. The first
// number outside parentheses, with its sign, "$", thousands separators, decimal point, "%" and the
// scale word after it ("$3.276 trillion" is 3.276e12, "-0.5%" is -0.5); a year (in parentheses
// or not), a date, a place's coordinates ("39 55 N") and a number glued to a word ("CO2", "Mi-8")
// are never the figure.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace gazette::datafile {

struct Figure {
  double value = 0;       // finite: a number that does not fit a double is no figure
  std::size_t begin = 0;  // where the figure is written in the text: sign or "$" first,
  std::size_t end = 0;    // "%" or the scale word last
};

// The figure of `text`, or nullopt when it states none ("NA", words only, every number in
// parentheses, a year, part of a date or of coordinates) or its first number does not fit a
// double. Only the first number counts: "1,000-2,000" is 1000. Takes time linear in the text's
// length, whatever it holds.
std::optional<Figure> ReadFigure(std::string_view text);

}  // namespace gazette::datafile
