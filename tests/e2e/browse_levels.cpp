// The browser's levels as pictures, the Atlas database, and the walk down its levels.
#include "tests/e2e/browse_levels.h"

#include <algorithm>
#include <regex>

namespace gazette::e2e {
namespace {

using namespace std::chrono_literals;

// Composes the expected screens from window layouts and drives a run of the browser through them.
// Each menu, page or prompt function takes the picture beneath it, draws one window with its rows
// on top and returns the result, so a deep level is a nest of calls that starts with ListPicture
// over the title screen. AtlasPicture fixes that nesting for one small database, WalkTo waits for
// its pictures one key at a time, and LeaveAtlas backs out again. The coordinates must agree with
// the browser's own layout, since its screen is compared with these pictures.
constexpr int kNameWidth = 23;
constexpr int kListRows = 23;

const std::vector<std::string> kAtlasNames = {"Atlantis", "Freedonia", "Lemuria", "Zembla"};
const std::vector<std::string> kAtlantisTopics = {"Geography", "People"};
const std::vector<std::string> kGeographySubHeads = {"Location", "Climate"};
const std::vector<std::string> kLocationPage = {
    "Location:", "Somewhere in the western sea, beyond the pillars."};

// Counts bytes, which equal columns only for ASCII text; an empty list gives 0.
int LongestOf(const std::vector<std::string>& texts) {
  std::size_t width = 0;
  for (const auto& text : texts) width = std::max(width, text.size());
  return static_cast<int>(width);
}

// Gives -1 for an empty list, so that loops running up to and including it do nothing.
int LastOf(const std::vector<std::string>& texts) { return static_cast<int>(texts.size()) - 1; }

// Row `choice` highlighted, and written once more in the normal colours unless `lit`.
void Highlight(Picture& p, int row, int col, const std::string& text, const Scheme& scheme,
               bool lit) {
  p.Write(row, col, text, scheme.Highlight());
  if (!lit) p.Write(row, col, text, scheme.Normal());
}

// An index out of range gives an empty text: ListPicture relies on this to blank the rows below
// the last name. The empty string is static because a reference to it is returned.
const std::string& Entry(const std::vector<std::string>& texts, int i) {
  static const std::string empty;
  return i >= 0 && i < static_cast<int>(texts.size()) ? texts[static_cast<std::size_t>(i)] : empty;
}

}  // namespace

// The result has width + 1 characters, the leading space included: "Atlantis" at width 23 becomes
// a space, 8 letters and 15 spaces. A negative width counts as 0 and leaves the single space.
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
  // All 23 rows are written, with or without a name; each has 24 characters and fills columns 2 to
  // 25 of the window.
  for (int i = 0; i < kListRows; ++i)
    p.Write(i + 2, 2, RowOf(Entry(names, i), kNameWidth), scheme.Normal());
  if (choice >= 0 && choice < kListRows) {
    Highlight(p, choice + 2, 2, RowOf(Entry(names, choice), kNameWidth), scheme, lit);
  }
  return p;
}

// SubTopicPicture is placed by this width, so it must be computed from the same country and topics
// as the menu beneath. For the Atlas, "Geography" (9) outgrows "Atlantis" (8).
int TopicWidthOf(const std::string& country, const std::vector<std::string>& topics) {
  return std::max(LongestOf(topics), static_cast<int>(country.size()));
}

Picture TopicMenuPicture(Picture p, const std::string& country,
                         const std::vector<std::string>& topics, int choice, const Scheme& scheme,
                         bool lit) {
  constexpr int kLeft = kNameWidth + 5;
  const int width = TopicWidthOf(country, topics);
  // A width of 9 gives columns 28 to 38, 11 in all, which RowOf fills exactly when asked for width
  // + 1.
  p.Window(2, kLeft, LastOf(topics) + 2, width + kLeft + 1, scheme.Normal(), country);
  for (int i = 0; i <= LastOf(topics); ++i) {
    p.Write(i + 2, kLeft, RowOf(Entry(topics, i), width + 1), scheme.Normal());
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
  int left = topicWidth + kNameWidth + 9;
  // A topic width of 9 puts the menu at column 41. Sub-headings 50 wide would run past column 79
  // from there, so the menu slides left to 29; column 2 is the furthest left it may go.
  if (left + width > 79) left = 79 - width;
  left = std::max(left, 2);
  // Index 22 is the last one drawn, which keeps the window's bottom at row 24 or above; later
  // sub-headings are left out.
  const int visible = std::min(LastOf(subHeads), 22);
  p.Window(2, left, visible + 2, std::min(width + left + 1, 79), scheme.Normal(), topic);
  for (int i = 0; i <= visible; ++i) {
    p.Write(i + 2, left, RowOf(Entry(subHeads, i), width), scheme.Normal());
  }
  if (choice >= 0 && choice <= visible) {
    Highlight(p, choice + 2, left, RowOf(Entry(subHeads, choice), width), scheme, lit);
  }
  return p;
}

Picture PagePicture(Picture p, const std::vector<std::string>& lines, const Scheme& scheme) {
  const int last = std::min(LastOf(lines), 22);
  const int width = std::min(LongestOf(lines), 76);
  // Centres the page by its size: the Location page has last = 1 and width 49, so it covers rows
  // 12 to 13 and columns 15 to 65. A full 23 lines start at row 2.
  const int top = (24 - last) / 2 + 1;
  const int left = (78 - width) / 2 + 1;
  p.Window(top, left, top + last, left + width + 1, scheme.Accent(), "", true);
  for (int i = 0; i <= last; ++i) {
    p.Write(top + i, left, RowOf(lines[static_cast<std::size_t>(i)], width + 1), scheme.Accent());
  }
  return p;
}

Picture DiskPromptPicture(Picture p, int disk, const Scheme& scheme) {
  // The window is 35 columns wide; the first line, 33 characters with a one-digit disk number,
  // leaves one column free on either side.
  p.Window(12, 24, 13, 58, scheme.Accent());
  p.Write(12, 25, "Place DISK #" + std::to_string(disk) + " in the drive please", scheme.Accent());
  p.Write(13, 30, "<press a key when ready>", scheme.Accent());
  return p;
}

// The sentence under "Location:" is taken from kLocationPage, which the page picture also uses, so
// record and expectation change together.
std::vector<CountryRecord> AtlasCountries() {
  return {
      {"Atlantis",
       {":Atlantis Geography", "Location:", kLocationPage[1], "",
        "Climate:", "Mild, with storms in winter.", "", ":Atlantis People",
        "Population:", "About ten thousand, most of them fishers.", ""}},
      SimpleCountry("Freedonia"),
      SimpleCountry("Lemuria"),
      SimpleCountry("Zembla"),
  };
}

void WriteAtlas(const TestFolder& folder) { folder.WriteDatabase(AtlasCountries()); }

const char* LevelName(Level level) {
  switch (level) {
    case Level::kTitle: return "title";
    case Level::kList: return "list";
    case Level::kTopicMenu: return "topic menu";
    case Level::kSubTopicMenu: return "sub-topic menu";
    case Level::kPage: return "page";
    case Level::kDiskPrompt: return "disk prompt";
  }
  return "?";
}

void PrintTo(Level level, std::ostream* out) { *out << LevelName(level); }

Picture AtlasPicture(Level level, const Scheme& scheme) {
  const std::string& country = kAtlasNames[0];
  // The sub-topic menu's column depends on the width of the topic menu under it, hence the same
  // country and topics here as in the lambda below.
  const int topicWidth = TopicWidthOf(country, kAtlantisTopics);
  // each level over the one that opened it, whose highlight Enter took off
  const auto list = [&](int choice, bool lit) {
    return ListPicture(kAtlasNames, choice, scheme, lit);
  };
  const auto topics = [&](bool lit) {
    return TopicMenuPicture(list(0, false), country, kAtlantisTopics, 0, scheme, lit);
  };
  const auto subTopics = [&](bool lit) {
    return SubTopicPicture(topics(false), topicWidth, kAtlantisTopics[0], kGeographySubHeads, 0,
                           scheme, lit);
  };
  switch (level) {
    case Level::kTitle: return Picture::TitleScreen();
    case Level::kList: return list(0, true);
    case Level::kTopicMenu: return topics(true);
    case Level::kSubTopicMenu: return subTopics(true);
    case Level::kPage: return PagePicture(subTopics(false), kLocationPage, scheme);
    case Level::kDiskPrompt: return DiskPromptPicture(list(2, false), 2, scheme);
  }
  return {};
}

// For kDiskPrompt the second disk's file must already be missing, or the prompt never comes and
// the last wait fails.
bool WalkTo(PtySession& s, Level level, const View& view, std::string& why) {
  if (!s.Started()) {
    why = "the program did not start: " + s.LaunchError();
    return false;
  }
  const Scheme scheme = view.Colours();
  auto await = [&](const Picture& picture, std::chrono::milliseconds deadline, const char* step) {
    if (AwaitPicture(s, picture, view.charset, view.colours, deadline, why)) return true;
    why = std::string("waiting for ") + step + ":\n" + why;
    return false;
  };
  if (!await(Picture::TitleScreen(), 15s, "the title screen")) return false;
  if (level == Level::kTitle) return true;
  s.Press(VTERM_KEY_HOME);  // ends the pause; the list takes it and stays as it is
  if (!await(AtlasPicture(Level::kList, scheme), 10s, "the list")) return false;
  if (level == Level::kList) return true;
  if (level == Level::kDiskPrompt) {
    s.Type("L");
    // Enter acts on the highlighted row, so it has to wait until the highlight has reached
    // Lemuria.
    if (!await(ListPicture(kAtlasNames, 2, scheme), 5s, "Lemuria highlighted")) return false;
    s.Press(VTERM_KEY_ENTER);
    return await(AtlasPicture(Level::kDiskPrompt, scheme), 5s, "the disk prompt");
  }
  for (const Level next : {Level::kTopicMenu, Level::kSubTopicMenu, Level::kPage}) {
    s.Press(VTERM_KEY_ENTER);
    if (!await(AtlasPicture(next, scheme), 5s, LevelName(next))) return false;
    if (level == next) return true;
  }
  why = "no way to that level";
  return false;
}

// Counts the levels from `level` up to the list, which takes the last Esc: the sub-topic menu
// needs 3, one each for itself, the topic menu and the list.
void LeaveAtlas(PtySession& s, Level level, const TestFolder& folder) {
  int escapes = 1;
  switch (level) {
    case Level::kTitle:
    case Level::kList: break;
    case Level::kTopicMenu: escapes = 2; break;
    case Level::kSubTopicMenu: escapes = 3; break;
    case Level::kPage: escapes = 4; break;
    case Level::kDiskPrompt:
      // Rebuilds the database from the same records and writes only its second disk, before the
      // key that answers the prompt.
      folder.Write(kDiskBFile, MakeDatabase(AtlasCountries()).diskB);
      s.Type("x");  // the disk is in: Lemuria's topic menu opens
      escapes = 2;
      break;
  }
  for (int i = 0; i < escapes; ++i) s.Press(VTERM_KEY_ESCAPE);
}

// Rows are numbered from 1, and their count is the session's size at the time of the call.
std::vector<std::string> ShownRows(const PtySession& s) {
  std::vector<std::string> rows;
  for (int row = 1; row <= s.Size().rows; ++row) rows.push_back(s.Row(row));
  return rows;
}

bool ShowsSizeNotice(const PtySession& s) {
  // Accepts "80x25" as well as "80 x 25"; other text may stand beside it on the first row.
  static const std::regex needed("80 ?x ?25");
  if (!std::regex_search(s.Row(1), needed)) return false;
  // A single character other than a space below the first row fails the check, so a notice above
  // the remains of an old screen does not pass.
  for (int row = 2; row <= s.Size().rows; ++row) {
    if (s.Row(row).find_first_not_of(' ') != std::string::npos) return false;
  }
  return true;
}

}  // namespace gazette::e2e
