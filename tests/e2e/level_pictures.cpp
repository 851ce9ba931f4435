// The browser's screens as pictures, drawn as the list, the menus, the page and the prompt
// draw themselves.
#include "tests/e2e/level_pictures.h"

#include <algorithm>
#include <regex>

namespace gazette::e2e {
namespace {

constexpr int kNameWidth = 23;
constexpr int kListRows = 23;

int LongestOf(const std::vector<std::string>& texts) {
  std::size_t width = 0;
  for (const auto& text : texts) width = std::max(width, text.size());
  return static_cast<int>(width);
}

// This is the last index, not the count: an empty list gives -1, so the loops that run up to it
// draw no row.
int LastOf(const std::vector<std::string>& texts) { return static_cast<int>(texts.size()) - 1; }

// Row `choice` highlighted, and written once more in the normal colours unless `lit`.
void Highlight(Picture& p, int row, int col, const std::string& text, const Scheme& scheme,
               bool lit) {
  p.Glyphs(row, col, text, scheme.Highlight());
  if (!lit) p.Glyphs(row, col, text, scheme.Normal());
}

// An index past either end gives an empty text, so a list of fewer than 23 names still gets blank
// rows down to row 24.
const std::string& Entry(const std::vector<std::string>& texts, int i) {
  static const std::string empty;
  return i >= 0 && i < static_cast<int>(texts.size()) ? texts[static_cast<std::size_t>(i)] : empty;
}

}  // namespace

// The leading blank makes the result width + 1 characters long, and a negative width counts as 0.
// RowOf("Oz", 4) is five characters: a blank, "Oz" and two blanks.
std::string RowOf(std::string_view text, int width) {
  std::string row(" ");
  row += text.substr(0, static_cast<std::size_t>(std::max(width, 0)));
  row.resize(static_cast<std::size_t>(std::max(width, 0)) + 1, ' ');
  return row;
}

Picture ListPicture(const std::vector<std::string>& names, int choice, const Scheme& scheme,
                    bool lit) {
  Picture p = Picture::TitleScreen();
  p.Window(2, 2, 24, kNameWidth + 2, scheme.Normal(), "World Countries");
  for (int i = 0; i < kListRows; ++i)
    p.Glyphs(i + 2, 2, RowOf(Entry(names, i), kNameWidth), scheme.Normal());
  if (choice >= 0 && choice < kListRows) {
    Highlight(p, choice + 2, 2, RowOf(Entry(names, choice), kNameWidth), scheme, lit);
  }
  return p;
}

// The country counts too because it is the window's title: the menu's outer width is this value +
// 4, and Window draws a title only if it is shorter than the outer width less 3.
int TopicWidthOf(const std::string& country, const std::vector<std::string>& topics) {
  return std::max(LongestOf(topics), static_cast<int>(country.size()));
}

Picture TopicMenuPicture(Picture p, const std::string& country,
                         const std::vector<std::string>& topics, int choice, const Scheme& scheme,
                         bool lit) {
  constexpr int kLeft = kNameWidth + 5;
  const int width = TopicWidthOf(country, topics);
  p.Window(2, kLeft, LastOf(topics) + 2, width + kLeft + 1, scheme.Normal(), country);
  for (int i = 0; i <= LastOf(topics); ++i) {
    p.Glyphs(i + 2, kLeft, RowOf(Entry(topics, i), width + 1), scheme.Normal());
  }
  if (choice >= 0 && choice <= LastOf(topics)) {
    Highlight(p, choice + 2, kLeft, RowOf(Entry(topics, choice), width + 1), scheme, lit);
  }
  return p;
}

Picture SubTopicPicture(Picture p, int topicWidth, const std::string& topic,
                        const std::vector<std::string>& subHeads, int choice, const Scheme& scheme,
                        bool lit) {
  const int width = LongestOf(subHeads);
  // The topic menu's frame ends in column topicWidth + 30, so this one starts right beside it. If
  // the rows would pass column 79, the menu moves left over it: with topicWidth 20 and width 30,
  // left goes from 52 to 49 and the rows fill columns 49 to 79.
  int left = topicWidth + kNameWidth + 9;
  if (left + width > 79) left = 79 - width;
  left = std::max(left, 2);
  // The inside has room for 23 rows, 2 to 24; later sub-heads are not drawn, and a choice among
  // them gets no highlight.
  const int visible = std::min(LastOf(subHeads), 22);
  p.Window(2, left, visible + 2, std::min(width + left + 1, 79), scheme.Normal(), topic);
  for (int i = 0; i <= visible; ++i) {
    p.Glyphs(i + 2, left, RowOf(Entry(subHeads, i), width), scheme.Normal());
  }
  if (choice >= 0 && choice <= visible) {
    Highlight(p, choice + 2, left, RowOf(Entry(subHeads, choice), width), scheme, lit);
  }
  return p;
}

Picture PagePicture(Picture p, const std::vector<std::string>& lines, const Scheme& scheme) {
  const int last = std::min(LastOf(lines), 22);
  const int width = std::min(LongestOf(lines), 76);
  // The page is centred: 10 lines, the longest of 40 characters, give last 9, top 8 and left 20,
  // so the inside covers rows 8 to 17 and columns 20 to 61.
  const int top = (24 - last) / 2 + 1;
  const int left = (78 - width) / 2 + 1;
  p.Window(top, left, top + last, left + width + 1, scheme.Accent(), "", true);
  for (int i = 0; i <= last; ++i) {
    p.Glyphs(top + i, left, RowOf(lines[static_cast<std::size_t>(i)], width + 1), scheme.Accent());
  }
  return p;
}

Picture DiskPromptPicture(Picture p, int disk, const Scheme& scheme) {
  p.Window(12, 24, 13, 58, scheme.Accent());
  p.Write(12, 25, "Place DISK #" + std::to_string(disk) + " in the drive please", scheme.Accent());
  p.Write(13, 30, "<press a key when ready>", scheme.Accent());
  return p;
}

bool ShowsSizeNotice(const PtySession& s) {
  // Row 1 may hold other words around the size, but a size cut off at the margin does not match.
  static const std::regex needed("80 ?x ?25");
  if (!std::regex_search(s.Row(1), needed)) return false;
  for (int row = 2; row <= s.Size().rows; ++row) {
    if (s.Row(row).find_first_not_of(' ') != std::string::npos) return false;
  }
  return true;
}

}  // namespace gazette::e2e
