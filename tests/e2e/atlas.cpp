// The Atlas: its records, the pictures of its levels, the walk down them and out.
#include "tests/e2e/atlas.h"

namespace gazette::e2e {
namespace {

using namespace std::chrono_literals;

// Supplies a four-country database, the picture expected at each stop in it, and the keys that
// reach a stop and leave it again. WalkTo presses a key, waits for the picture that AtlasPicture
// builds, and goes on only when it has come; LeaveAtlas presses one Esc for each level still open.
// The names and headings in these constants also stand in the records, so a change on one side has
// to be made on the other.
const std::vector<std::string> kAtlasNames = {"Atlantis", "Freedonia", "Lemuria", "Zembla"};
const std::vector<std::string> kAtlantisTopics = {"Geography", "People"};
const std::vector<std::string> kGeographySubHeads = {"Location", "Climate"};
const std::vector<std::string> kLocationPage = {
    "Location:", "Somewhere in the western sea, beyond the pillars."};

}  // namespace

// The countries keep the order of kAtlasNames, because the pictures pick their rows by index. The
// text of the Location page is shared with the expected picture, so the two cannot drift apart.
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

// Each lambda draws on the one before it with the highlight off, so a page is laid down as title,
// list, topic menu, sub-topic menu, then page.
Picture AtlasPicture(Level level, const Scheme& scheme) {
  const std::string& country = kAtlasNames[0];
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
    // Index 2 is Lemuria; the prompt opens straight over the list, with no menu between.
    case Level::kDiskPrompt: return DiskPromptPicture(list(2, false), 2, scheme);
  }
  return {};
}

bool WalkTo(PtySession& s, Level level, const View& view, std::string& why) {
  if (!s.Started()) {
    why = "the program did not start: " + s.LaunchError();
    return false;
  }
  const Scheme scheme = view.Colours();
  // Puts the name of the step in front of whatever AwaitPicture left in `why`.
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
    if (!await(ListPicture(kAtlasNames, 2, scheme), 5s, "Lemuria highlighted")) return false;
    s.Press(VTERM_KEY_ENTER);
    return await(AtlasPicture(Level::kDiskPrompt, scheme), 5s, "the disk prompt");
  }
  // One Enter a level: kSubTopicMenu returns on the second round. Enter alone is enough because
  // the walk follows the first entry of every menu.
  for (const Level next : {Level::kTopicMenu, Level::kSubTopicMenu, Level::kPage}) {
    s.Press(VTERM_KEY_ENTER);
    if (!await(AtlasPicture(next, scheme), 5s, LevelName(next))) return false;
    if (level == next) return true;
  }
  why = "no way to that level";
  return false;
}

// The list takes one Esc and each level below it one more, so a page takes 4. The keys go out
// without waiting for pictures; waiting for the exit is left to the caller.
void LeaveAtlas(PtySession& s, Level level, const TestFolder& folder) {
  int escapes = 1;
  switch (level) {
    case Level::kTitle:
    case Level::kList: break;
    case Level::kTopicMenu: escapes = 2; break;
    case Level::kSubTopicMenu: escapes = 3; break;
    case Level::kPage: escapes = 4; break;
    case Level::kDiskPrompt:
      // The file has to be in place before the key that answers the prompt.
      folder.Write(kDiskBFile, MakeDatabase(AtlasCountries()).diskB);
      s.Type("x");  // the disk is in: Lemuria's topic menu opens
      escapes = 2;
      break;
  }
  for (int i = 0; i < escapes; ++i) s.Press(VTERM_KEY_ESCAPE);
}

}  // namespace gazette::e2e
