// The figure rule on lines in the forms the editions write, and on the damaged ones they do not.
#include "datafile/figure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "datafile/section_figures.h"

namespace gazette::datafile {
namespace {

std::optional<double> ValueOf(std::string_view text) {
  const std::optional<Figure> figure = ReadFigure(text);
  return figure ? std::optional(figure->value) : std::nullopt;
}

std::string WrittenAs(std::string_view text) {
  const std::optional<Figure> figure = ReadFigure(text);
  return figure ? std::string(text.substr(figure->begin, figure->end - figure->begin)) : "-";
}

TEST(FigureRule, TheFormsOfTheEditions) {
  const std::optional<double> none;
  const struct {
    std::string_view line;
    std::optional<double> value;
    std::string_view written;
  } cases[] = {
      {"1,234,567,890 (July 2015 est.)", 1234567890, "1,234,567,890"},
      {"$3.276 trillion (2014 est.)", 3.276e12, "$3.276 trillion"},
      {"-$512.25 million (2024 est.)", -512.25e6, "-$512.25 million"},
      {"$-2.5 billion (2019 est.)", -2.5e9, "$-2.5 billion"},
      {"-0.5% (2015 est.)", -0.5, "-0.5%"},
      {"-0.25% (2024 est.)", -0.25, "-0.25%"},
      {"321.5 million sq km", 321.5e6, "321.5 million"},
      {"8,765,432 sq km", 8765432, "8,765,432"},
      {"15,420 sq km (2012)", 15420, "15,420"},
      {"0 km (landlocked)", 0, "0"},
      {"less than 1%", 1, "1%"},
      {"1,000-2,000", 1000, "1,000"},  // a range: its first number
      {"NA", none, "-"},
      {"extremely diverse; tropical in south to subarctic in north", none, "-"},
      {"(2024 est.)", none, "-"},  // a year in parentheses is never the figure
      {"NA (2019 est.) 12", 12, "12"},
      {"(2020-25 est.) and more (nested (2019) text) 7.5", 7.5, "7.5"},
      {"4 July 1776 (from Great Britain)", none, "-"},  // a date
      {"15 March", none, "-"},
      {"since July 1990, about 300", 300, "300"},
      {"until 1979, the name; in 2015 it", none, "-"},  // bare years
      {"1,979 km; 2100 units; 1999.5; 1999%", 1979, "1,979"},
      {"2100 units", 2100, "2100"},
      {"14.2 million sq km", 14.2e6, "14.2 million"},
      {"1999%", 1999, "1999%"},
      {"39 55 N, 116 23 E", none, "-"},  // coordinates
      {"12 S, 3 Ships", 3, "3"},
      {"UTC+8 (13 hours ahead)", none, "-"},  // glued to words
      {"Mi-8 helicopters, CO2 and 3rd place, then 45 units", 45, "45"},
      {"US$5 billion", none, "-"},
      {"Ukraine 1,02 people", 1, "1"},  // a stray comma ends the number
      {"1,2345 and 12,34", 1, "1"},
      {"5234,567", 5234, "5234"},
      {"0.5 thousandths", 0.5, "0.5"},  // a scale word is a whole word
      {"2.5 million", 2.5e6, "2.5 million"},
      {"7.", 7, "7"},  // a full stop is no decimal point
      {"(unclosed 2019 5", none, "-"},
      {") 5", 5, "5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.line));
    EXPECT_EQ(ValueOf(c.line), c.value);
    EXPECT_EQ(WrittenAs(c.line), c.written);
  }
}

TEST(FigureRule, NumbersTooLargeForADoubleAreNoFigure) {
  const std::string huge(100'000, '9');
  EXPECT_EQ(ValueOf(huge), std::nullopt);
  EXPECT_EQ(ValueOf("1" + std::string(308, '0') + " trillion"), std::nullopt);
  EXPECT_EQ(ValueOf(std::string(100'000, '0') + "12"), 12);  // leading zeros say nothing
  EXPECT_EQ(ValueOf("0." + std::string(100'000, '5')), 0.5555555555555556);
  const std::optional<double> max = ValueOf("1" + std::string(308, '0'));
  ASSERT_TRUE(max);
  EXPECT_TRUE(std::isfinite(*max));
}

}  // namespace
}  // namespace gazette::datafile
