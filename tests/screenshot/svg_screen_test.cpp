// The SVG renderer on a few cells: a rectangle per background run, text runs split by colour and
// placed at their columns, blanks at their ends left out, and text escaped for XML.
#include "tests/screenshot/svg_screen.h"

#include <gtest/gtest.h>

#include <string>

namespace gazette::screenshot {
namespace {

ScreenCell Cell(std::string glyph, int fg, int bg) { return {std::move(glyph), fg, bg}; }

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(ScreenSvg, OneRectanglePerRunOfBackgroundInEachRow) {
  const ScreenCells cells = {
      {Cell("a", 7, 1), Cell("b", 7, 1), Cell("c", 7, 4)},
      {Cell(" ", 7, 0), Cell(" ", 7, 0), Cell(" ", 7, 0)},
  };
  const std::string svg = ScreenSvg(cells, "t");
  EXPECT_EQ(Count(svg, "<rect "), 3) << svg;
  EXPECT_NE(svg.find("<rect x=\"0\" y=\"0\" width=\"20\" height=\"19\" fill=\"#0000aa\"/>"),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("<rect x=\"20\" y=\"0\" width=\"10\" height=\"19\" fill=\"#aa0000\"/>"),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("<rect x=\"0\" y=\"19\" width=\"30\" height=\"19\" fill=\"#000000\"/>"),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("width=\"30\" height=\"38\" viewBox=\"0 0 30 38\""), std::string::npos);
}

TEST(ScreenSvg, TextRunsKeepToTheirColumnsAndSplitByColour) {
  const ScreenCells cells = {
      {Cell("║", 7, 1), Cell(" ", 7, 1), Cell("A", 7, 1), Cell("B", 15, 1), Cell(" ", 15, 1)},
  };
  const std::string svg = ScreenSvg(cells, "t");
  // the blank inside a run is kept, the one at its end left out
  EXPECT_NE(svg.find("<text x=\"0\" y=\"15\" textLength=\"30\" fill=\"#aaaaaa\">║ A</text>"),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("<text x=\"30\" y=\"15\" textLength=\"10\" fill=\"#ffffff\">B</text>"),
            std::string::npos)
      << svg;
  EXPECT_EQ(Count(svg, "<text "), 2) << svg;
}

TEST(ScreenSvg, MarkupInCellsAndTitleIsEscaped) {
  const ScreenCells cells = {{Cell("<", 7, 0), Cell("&", 7, 0), Cell(">", 7, 0)}};
  const std::string svg = ScreenSvg(cells, "a <b> & c");
  EXPECT_NE(svg.find(">&lt;&amp;&gt;</text>"), std::string::npos) << svg;
  EXPECT_NE(svg.find("<title>a &lt;b&gt; &amp; c</title>"), std::string::npos) << svg;
}

TEST(ScreenSvg, PcColours) {
  const struct {
    int color;
    const char* hex;
  } cases[] = {
      {0, "#000000"}, {1, "#0000aa"}, {4, "#aa0000"},  {6, "#aa5500"},
      {7, "#aaaaaa"}, {8, "#555555"}, {14, "#ffff55"}, {15, "#ffffff"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.color);
    EXPECT_EQ(PcColorHex(c.color), c.hex);
  }
}

}  // namespace
}  // namespace gazette::screenshot
