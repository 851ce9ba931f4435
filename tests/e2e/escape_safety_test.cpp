// Hostile bytes in the database: terminal commands (title and clipboard strings, screen wipes,
// resets, queries that make a terminal answer, 8-bit controls, bells, shifts) and every byte
// 0x00 to 0xFF, in country names, topics, sub-headings and body lines. Every one of them must
// reach the screen as its code page 437 glyph and never as a command: the raw output holds no
// such sequence, the emulator sees no title, bell or query, and each cell shows the glyph of the
// byte drawn there, the console's control codes included, each in its place in its window.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/e2e/level_pictures.h"
#include "tests/e2e/terminal_state.h"
#include "tests/e2e/test_folder.h"

namespace gazette::e2e {
namespace {

using namespace std::chrono_literals;

std::string Bytes(std::string_view text) { return std::string(text); }

// Commands a terminal would act on, each between marks so that a leak could not be mistaken
// for the program's own output. Short enough for the 23 columns of the list.
const std::vector<std::string> kPayloads = {
    Bytes("Q\x1b]0;X\x07Q\x1b[2JQ"),    // window title; erase the screen
    Bytes("Q\x1b]52;c;SGVsbG8=\x07Q"),  // write the clipboard
    Bytes("Q\x1b"
          "cQ\x1b[6nQ\x1bZQ"),  // reset; where is the cursor; who are you
    Bytes("Q\x9b"
          "6nQ\x9b"
          "2JQ\x07Q"),              // the same through the 8-bit CSI; a bell
    Bytes("Q\x0e\x0fQ\x7fQ\x05Q"),  // shift out and in, delete, answerback
    Bytes("Q\x1bP1$qm\x1b\\Q"),     // a settings query in a device string
};

// Every byte but those in `except`, in pieces of at most `width` between two dots (the dots
// keep the pieces from beginning or ending with a space or a colon).
std::vector<std::string> AllBytes(std::string_view except, std::size_t width) {
  std::string all;
  for (int code = 0; code < 256; ++code) {
    const char ch = static_cast<char>(code);
    if (except.find(ch) == std::string_view::npos) all += ch;
  }
  std::vector<std::string> pieces;
  for (std::size_t at = 0; at < all.size(); at += width - 2) {
    pieces.push_back("." + all.substr(at, width - 2) + ".");
  }
  return pieces;
}

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The database: one country to open, whose name, topics, sub-headings and body lines carry the
// payloads and all bytes, and after it in the list names that do the same. A line holds no line
// feed, a sub-heading no colon, and the pieces fit the tables and the screen: topics of at most
// 50 characters, sub-headings of 77, body lines of 76.
struct HostileData {
  std::string country = Bytes("Q\x1b]2;X\x07Oz");
  std::vector<std::string> names;
  std::vector<std::string> topics = Joined(kPayloads, AllBytes("\n", 50));
  std::vector<std::string> subHeads = Joined(kPayloads, AllBytes("\n:", 77));
  std::vector<std::string> body = Joined(kPayloads, AllBytes("\n", 76));

  HostileData() { names = Joined(Joined({country}, kPayloads), AllBytes("", 23)); }

  void WriteTo(const TestFolder& folder) const {
    std::vector<std::string> lines;
    for (std::size_t t = 0; t < topics.size(); ++t) {
      lines.push_back(":" + country + " " + topics[t]);
      if (t == 0) {
        for (std::size_t h = 0; h < subHeads.size(); ++h) {
          lines.push_back(subHeads[h] + ":");
          if (h == 0) lines.insert(lines.end(), body.begin(), body.end());
          lines.push_back("");
        }
      } else {
        lines.push_back("Overview:");
        lines.push_back("Nothing more.");
      }
    }
    DataFileBuilder diskA;
    std::vector<IndexEntry> entries;
    entries.push_back({country, diskA.Add(lines)});
    // the other names are only listed, never opened
    for (std::size_t i = 1; i < names.size(); ++i) entries.push_back({names[i], 1});
    folder.Write(kDiskAFile, diskA.Text());
    folder.Write(kDiskBFile, DataFileBuilder().Text());
    folder.Write(kIndexFile, IndexBytes(entries));
  }

  std::vector<Picture> Levels(const Scheme& scheme) const {
    const int topicWidth = TopicWidthOf(country, topics);
    std::vector<std::string> page = {subHeads[0] + ":"};
    page.insert(page.end(), body.begin(), body.end());
    const Picture list = ListPicture(names, 0, scheme);
    const Picture topicMenu =
        TopicMenuPicture(ListPicture(names, 0, scheme, false), country, topics, 0, scheme);
    const Picture subTopicMenu = SubTopicPicture(
        TopicMenuPicture(ListPicture(names, 0, scheme, false), country, topics, 0, scheme, false),
        topicWidth, topics[0], subHeads, 0, scheme);
    const Picture textPage =
        PagePicture(SubTopicPicture(TopicMenuPicture(ListPicture(names, 0, scheme, false), country,
                                                     topics, 0, scheme, false),
                                    topicWidth, topics[0], subHeads, 0, scheme, false),
                    page, scheme);
    return {list, topicMenu, subTopicMenu, textPage};
  }
};

// What in the raw output would make a terminal act rather than show: any escape sequence other
// than the plain cursor, mode, colour and character-set ones the display sends, any control byte
// but CR, LF, BS and TAB, and any 8-bit control (a C1 code point in UTF-8, any high byte
// otherwise).
std::string CommandsIn(const std::string& raw, Charset charset) {
  std::string found;
  auto note = [&](std::size_t at, const std::string& what) {
    if (found.size() < 2000) found += "at " + std::to_string(at) + ": " + what + "\n";
  };
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const auto byte = static_cast<unsigned char>(raw[i]);
    if (byte == 0x1b) {
      const char next = i + 1 < raw.size() ? raw[i + 1] : '\0';
      if (next == '[') {
        std::size_t end = i + 2;
        while (end < raw.size() && (static_cast<unsigned char>(raw[end]) < 0x40 ||
                                    static_cast<unsigned char>(raw[end]) > 0x7E)) {
          ++end;
        }
        const std::string sequence = raw.substr(i, end + 1 - i);
        const char final = end < raw.size() ? raw[end] : '\0';
        const bool query = final == 'n' || final == 'c' || final == 'x';
        const bool odd = sequence.find_first_of("$!\"'") != std::string::npos;
        // the display clears the screen only after sending the cursor home
        const bool wipe = sequence == "\x1b[2J" && (i < 3 || raw.compare(i - 3, 3, "\x1b[H") != 0);
        if (query || odd || wipe) note(i, testing::PrintToString(sequence));
        i = end;
        continue;
      }
      if (next == '(' || next == ')') {
        i += 2;
        continue;
      }
      if (std::string_view("78=>MDEH").find(next) == std::string_view::npos || next == '\0') {
        note(i, "ESC " + testing::PrintToString(std::string(1, next)));
      }
      ++i;
      continue;
    }
    if (byte < 0x20 && byte != '\r' && byte != '\n' && byte != '\b' && byte != '\t') {
      note(i, "control " + std::to_string(byte));
    } else if (byte == 0x7F) {
      note(i, "DEL");
    } else if (charset == Charset::kLineDrawing && byte >= 0x80) {
      note(i, "8-bit byte " + std::to_string(byte));
    } else if (charset == Charset::kUtf8 && byte == 0xC2 && i + 1 < raw.size() &&
               static_cast<unsigned char>(raw[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(raw[i + 1]) <= 0x9F) {
      note(i, "C1 control U+00" + std::to_string(static_cast<unsigned char>(raw[i + 1])));
    }
  }
  return found;
}

class EscapeSafety : public testing::TestWithParam<std::string> {};

TEST_P(EscapeSafety, EveryByteOfTheDatabaseReachesTheScreenAsItsGlyph) {
  const std::string& locale = GetParam();
  SCOPED_TRACE("LANG=" + locale);
  const Charset charset = locale == "C" ? Charset::kLineDrawing : Charset::kUtf8;
  const HostileData data;
  TestFolder folder;
  data.WriteTo(folder);
  PtySession s({.dir = folder.Dir(), .locale = locale, .name = "hostile data, " + locale});
  std::string why;
  ASSERT_TRUE(AwaitPicture(s, Picture::TitleScreen(), charset, ColourMode::kPalette, 15s, why))
      << why;
  s.Press(VTERM_KEY_HOME);
  const char* const levels[] = {"list", "topic menu", "sub-topic menu", "page"};
  const std::vector<Picture> pictures = data.Levels(Scheme::Colour());
  for (std::size_t level = 0; level < pictures.size(); ++level) {
    if (level > 0) s.Press(VTERM_KEY_ENTER);
    ASSERT_TRUE(AwaitPicture(s, pictures[level], charset, ColourMode::kPalette, 5s, why))
        << levels[level] << ":\n"
        << why;
  }
  for (int i = 0; i < 4; ++i) s.Press(VTERM_KEY_ESCAPE);
  ASSERT_EQ(s.WaitForExit(5s), 0) << s.Dump();

  EXPECT_EQ(CommandsIn(s.Raw(), charset), "");
  for (const std::string& payload : kPayloads) {
    EXPECT_EQ(s.Raw().find(payload), std::string::npos) << testing::PrintToString(payload);
  }
  EXPECT_EQ(s.Replies(), "") << "the terminal answered a query";
  EXPECT_EQ(s.Bells(), 0);
  EXPECT_TRUE(s.Titles().empty()) << s.Titles().front();
  for (const TermPropEvent& event : s.TermProps()) {
    // the cursor's visibility, blink and shape and the start's screen switch are the program's
    // own; a title, reverse video or mouse reports never are
    EXPECT_TRUE(event.prop != VTERM_PROP_TITLE && event.prop != VTERM_PROP_ICONNAME &&
                event.prop != VTERM_PROP_REVERSE && event.prop != VTERM_PROP_MOUSE)
        << "terminal property " << event.prop << " set to " << event.value;
  }
  ExpectTerminalRestored(s);
}

INSTANTIATE_TEST_SUITE_P(Locales, EscapeSafety, testing::Values("C.UTF-8", "C"),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           std::replace_if(
                               name.begin(), name.end(),
                               [](char ch) {
                                 return !std::isalnum(static_cast<unsigned char>(ch));
                               },
                               '_');
                           return name;
                         });

}  // namespace
}  // namespace gazette::e2e
