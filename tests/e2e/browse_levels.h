// The levels of the browser as a test walks down them: the pictures each level shows (built
// from the window layouts of the list, the menus, the page and the disk prompt), a small
// database to browse, and the keys that lead from one level to the next.
#pragma once

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/pty_session.h"
#include "tests/e2e/screen_picture.h"
#include "tests/e2e/test_folder.h"

namespace gazette::e2e {

// How a run shows its screens: the charset of its locale, the colours of its TERM, and the
// scheme the program picks from them.
struct View {
  Charset charset = Charset::kUtf8;
  ColourMode colours = ColourMode::kPalette;
  Scheme Colours() const {
    return colours == ColourMode::kMonochrome ? Scheme::Mono() : Scheme::Colour();
  }
};

// " " + text padded with spaces, or cut, to `width` characters.
std::string RowOf(std::string_view text, int width);

// Menus as the program leaves them: the rows, then row `choice` highlighted; when `lit` is
// false the highlight was taken off again (as each menu does when Enter opens the next level),
// which writes that row once more in the normal colours.

// The country list over the title screen.
Picture ListPicture(const std::vector<std::string>& names, int choice, const Scheme& scheme,
                    bool lit = true);
// A topic menu over `below`.
Picture TopicMenuPicture(Picture below, const std::string& country,
                         const std::vector<std::string>& topics, int choice, const Scheme& scheme,
                         bool lit = true);
// The width the topic menu takes: its longest topic or the country's name.
int TopicWidthOf(const std::string& country, const std::vector<std::string>& topics);
// A sub-topic menu over `below`.
Picture SubTopicPicture(Picture below, int topicWidth, const std::string& topic,
                        const std::vector<std::string>& subHeads, int choice, const Scheme& scheme,
                        bool lit = true);
// A text page of at most 23 lines (the sub-heading line first) over `below`.
Picture PagePicture(Picture below, const std::vector<std::string>& lines, const Scheme& scheme);
// The prompt for disk 1 or 2 over `below`.
Picture DiskPromptPicture(Picture below, int disk, const Scheme& scheme);

// The database most tests browse: Atlantis (two topics; Geography has two sub-headings) and
// Freedonia on disk 1, Lemuria and Zembla on disk 2.
std::vector<CountryRecord> AtlasCountries();
void WriteAtlas(const TestFolder& folder);

enum class Level { kTitle, kList, kTopicMenu, kSubTopicMenu, kPage, kDiskPrompt };
const char* LevelName(Level level);
void PrintTo(Level level, std::ostream* out);  // test listings name the level

// What the Atlas shows at each level on the way down: the list with Atlantis highlighted, its
// topic menu, the sub-topics of Geography, the page of Location; the disk prompt for Lemuria
// when worldl-z.txt is missing.
Picture AtlasPicture(Level level, const Scheme& scheme);

// Takes a fresh run of the Atlas from its start down to `level`, waiting at every step for the
// level's picture. False with the reason in `why` when a step does not come.
bool WalkTo(PtySession& s, Level level, const View& view, std::string& why);

// Leaves `level` of a run of the Atlas the way a user would, down to Esc in the list, which
// ends the program; at the disk prompt the missing worldl-z.txt arrives first.
void LeaveAtlas(PtySession& s, Level level, const TestFolder& folder);

// The screen's rows as the emulator shows them (the whole terminal).
std::vector<std::string> ShownRows(const PtySession& s);

// The notice of a terminal too small: the size it needs, in full, on the first row, and
// nothing else on the screen.
bool ShowsSizeNotice(const PtySession& s);

}  // namespace gazette::e2e
