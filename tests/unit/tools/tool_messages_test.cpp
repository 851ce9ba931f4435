// What the tools print about things from outside (file names, arguments, a broken profile, the
// data's names) reaches the terminal as text, byte for byte; and output that cannot be written
// is an error, never a success.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/utf8.h"
#include "support/test_support.h"
#include "tools/common/shown_text.h"
#include "tools_fixture.h"

namespace gazette::tools {
namespace {

using gazette::testing_support::TempDir;
using testing_support::RunTool;
using testing_support::SmallDb;
using testing_support::ToolRun;

// The first byte of `text` a terminal would take as a control (C0 but the line feed, DEL, and
// in UTF-8 a C1 control or a broken sequence; in another locale any byte past ASCII), with the
// bytes before it, or "" when there is none: what od -c would show to be wrong.
std::string FirstControl(const std::string& text, bool utf8) {
  for (std::size_t i = 0; i < text.size();) {
    const auto code = static_cast<unsigned char>(text[i]);
    if ((code >= 32 && code < 127) || code == '\n') {
      ++i;
      continue;
    }
    if (utf8 && code >= 0x80) {
      std::size_t end = i;
      const char32_t ch = platform::DecodeUtf8(text, end);
      if (ch >= 0xA0 && !(ch == platform::kUtf8Replacement && end == i + 1)) {
        i = end;
        continue;
      }
    }
    return testing::PrintToString(text.substr(0, i + 1));
  }
  return "";
}

TEST(ShownText, OutsideBytesComeOutAsTextAndDataEscapesAsGlyphs) {
  const struct {
    std::string in;
    std::string utf8;
    std::string ascii;
  } cases[] = {
      {"plain text", "plain text", "plain text"},
      {"esc \x1b[2J bell \x07 del \x7f", "esc \\x1B[2J bell \\x07 del \\x7F",
       "esc \\x1B[2J bell \\x07 del \\x7F"},
      {"csi \x9b"
       "2J",
       "csi \\x9B2J", "csi \\x9B2J"},  // 8-bit CSI alone
      {"c1 \xc2\x9b"
       "2J",
       "c1 \\xC2\\x9B2J", "c1 \\xC2\\x9B2J"},           // U+009B, well formed
      {"caf\xc3\xa9", "caf\xc3\xa9", "caf\\xC3\\xA9"},  // a file name's é
      {"data \\x81", "data \xc3\xbc", "data \\x81"},    // Escaped's ü
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.in));
    EXPECT_EQ(ForTerminal(c.in, Charset::kUtf8), c.utf8);
    EXPECT_EQ(ForTerminal(c.in, Charset::kAscii), c.ascii);
  }
  EXPECT_EQ(EscapedInText("\"M\x81nchen\" \\ \x1b"), "\"M\\x81nchen\" \\ \\x1B");
}

// Every message path of every tool, fed bytes that would act on a terminal.
TEST(ToolPrograms, NoByteFromOutsideReachesTheTerminalAsAControl) {
  TempDir dir;
  const std::string hostile =
      "\x1b]0;owned\x07\x9b"
      "2J\xc2\x9b";
  namespace fs = std::filesystem;
  SmallDb().WriteTo(dir.Path());
  // a package whose file name, summary name and broken profile all carry controls
  fs::create_directories(dir.Path() / "package/r");
  dir.Write("package/SUMMARY.md", "`at` At" + hostile + "lantis\n`mu` Mu\n");
  // JSON spells the controls in its own escapes; the document holds them all the same
  dir.Write("package/r/at.json", "{\"E\\u001b]0;owned\\u0007\\u009b\": {}, \"G\": {\"F\": \"x\"}}");
  dir.Write("package/r/mu.json", "{\"G\": {\"F\": \"y\"}}");
  fs::create_directories(dir.Path() / "broken/r");
  dir.Write("broken/SUMMARY.md", "`at` Atlantis\n");
  dir.Write("broken/r/at.json", "{\"G\": \"owned\x9b\xc2\x9b");
  fs::create_directories(dir.Path() / "named/r");
  dir.Write("named/SUMMARY.md", "`at` Atlantis\n");
  dir.Write("named/r/a" + hostile + ".json", "{\"G\": {\"F\": \"x\"}}");
  const struct {
    const char* what;
    std::string program;
    std::vector<std::string> args;
    std::string shown;  // what stands for the hostile bytes, in the C locale
  } cases[] = {
      // the data text holds no controls: its names come as the importer spelled them
      {"-v's names", "gazette-import", {"-v", "package", "out"}, " / E?]0;owned"},
      {"the summary's name", "gazette-import", {"-v", "package", "out"}, "At?]0;owned"},
      {"the output folder", "gazette-import", {"package", "out" + hostile}, "\\x1B]0;owned"},
      {"a broken profile's bytes", "gazette-import", {"broken", "out2"}, "owned\\x9B"},
      {"a profile's file name", "gazette-import", {"named", "out3"}, "a\\x1B]0;owned"},
      {"a folder that is not there", "gazette-check", {"no" + hostile}, "no\\x1B]0;owned"},
      {"a folder to index", "gazette-index", {"no" + hostile}, "no\\x1B]0;owned"},
      {"an unknown option", "gazette-print", {"-" + hostile}, "-\\x1B]0;owned"},
      {"a -d folder", "gazette-print", {"-d", "no" + hostile}, "no\\x1B]0;owned"},
      {"a country that is not there", "gazette-print", {"-d", ".", hostile}, "\\x1B]0;owned"},
      {"a topic that is not there",
       "gazette-print",
       {"-d", ".", "Atlantis", hostile},
       "\\x1B]0;owned"},
  };
  for (const char* locale : {"C.UTF-8", "C"}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << " in " << locale);
      const ToolRun run = RunTool(c.program, c.args, dir.Path(), locale);
      EXPECT_NE(run.out + run.err, "");
      const bool utf8 = std::string(locale) == "C.UTF-8";
      EXPECT_EQ(FirstControl(run.out, utf8), "");
      EXPECT_EQ(FirstControl(run.err, utf8), "") << run.err;
      if (!utf8) {
        EXPECT_NE((run.out + run.err).find(c.shown), std::string::npos)
            << "the bytes are shown, as escapes\n"
            << run.out << run.err;
      }
    }
  }
}

// A full device takes nothing: each tool says so and ends with status 2, whether standard output
// failed on the way (a long list) or only at its close (a short one).
TEST(ToolPrograms, OutputThatCannotBeWrittenIsStatusTwo) {
  TempDir dir;
  SmallDb().WriteTo(dir.Path());
  const auto package = testing_support::kFixtures / "package";
  const struct {
    std::string program;
    std::vector<std::string> args;
  } cases[] = {
      {"gazette-print", {"-d", "."}},
      {"gazette-print", {"-d", ".", "--find", "ocean"}},
      {"gazette-print", {"--help"}},
      {"gazette-check", {"."}},
      {"gazette-import", {package.string(), "out"}},
      {"gazette-index", {"--version"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const ToolRun run = testing_support::RunProgramTo(
        std::filesystem::path(GAZETTE_BINARY_DIR) / c.program, c.args, dir.Path(), "/dev/full");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(c.program + ": standard output: No space left on device"),
              std::string::npos)
        << run.err;
  }
}

}  // namespace
}  // namespace gazette::tools
