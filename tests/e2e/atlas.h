// The Atlas, the small database most end-to-end tests browse, as a run walks it: its files, the
// picture each of its levels shows, and the keys that take a run down to a level and out again.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/level_pictures.h"
#include "tests/e2e/screen_picture.h"
#include "tests/e2e/test_folder.h"
#include "tests/support/pty_session.h"

namespace gazette::e2e {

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

}  // namespace gazette::e2e
