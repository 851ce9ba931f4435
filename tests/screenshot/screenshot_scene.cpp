// Leads the browser to the README's scene and pictures it. Each step waits for the window it
// opens before the next key goes, so every key reaches the level it is meant for.
#include "tests/screenshot/screenshot_scene.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/e2e/test_folder.h"

namespace gazette::screenshot {
namespace {

using namespace std::chrono_literals;
using e2e::PtySession;

constexpr std::string_view kTitle =
    "gazette on the sample database: the country list, the topic menu of Aldovia, the "
    "sub-topics of its Geography, and the page on its climate";

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A step of the scene: the keys, then the text on a row that shows they were taken.
struct Step {
  std::string_view what;
  std::vector<VTermKey> keys;
  int row;
  std::string_view text;
};

}  // namespace

ScreenCells CellsOf(const PtySession& session) {
  const e2e::TermSize size = session.Size();
  ScreenCells cells(static_cast<std::size_t>(size.rows),
                    std::vector<ScreenCell>(static_cast<std::size_t>(size.cols)));
  for (int row = 1; row <= size.rows; ++row) {
    for (int col = 1; col <= size.cols; ++col) {
      const e2e::CellStyle style = session.Style({.row = row, .col = col});
      ScreenCell& cell =
          cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col - 1)];
      cell.glyph = session.Glyph({.row = row, .col = col});
      cell.fg = style.fg >= 0 ? style.fg : 7;
      cell.bg = style.bg >= 0 ? style.bg : 0;
      if (style.reverse) std::swap(cell.fg, cell.bg);
      if (style.bold && cell.fg < 8) cell.fg += 8;
    }
  }
  return cells;
}

Shot TakeSampleScreenshot() {
  Shot shot;
  e2e::TestFolder folder;
  for (const char* name : {"world92.ndx", "worlda-k.txt", "worldl-z.txt"}) {
    folder.Write(name, ReadFile(std::filesystem::path(GAZETTE_SOURCE_DIR) / "data/sample" / name));
  }
  PtySession s({.term = "xterm-256color",
                .size = {80, 25},
                .dir = folder.Dir(),
                .locale = "C.UTF-8",
                .name = "screenshot"});
  if (!s.Started()) {
    shot.error = "the browser did not start: " + s.LaunchError();
    return shot;
  }
  const VTermKey kEnter = VTERM_KEY_ENTER;
  const VTermKey kDown = VTERM_KEY_DOWN;
  const Step steps[] = {
      {"the title screen", {}, 25, "╚"},
      // Enter ends the title pause and the list takes it to open its first country
      {"the topic menu of Aldovia", {kEnter}, 1, "[Aldovia]"},
      {"the sub-topics of Geography", {kDown, kEnter}, 1, "[Geography]"},
      {"the page on the climate", {kDown, kDown, kDown, kDown, kEnter}, 12, "Climate:"},
  };
  for (const Step& step : steps) {
    for (const VTermKey key : step.keys) s.Press(key);
    const auto shown = [&] { return s.Row(step.row).find(step.text) != std::string::npos; };
    if (!s.WaitFor(shown, 15s)) {
      shot.error = std::string("no ") + std::string(step.what) + " on the screen\n" + s.Dump();
      return shot;
    }
    // Once the screen is still, the banner is drawn and the pause has begun, so the first
    // Enter ends it at once. Were it sent sooner it would only wait for the pause to run out:
    // the scene is the same either way.
    s.WaitQuiet(200ms, 5s);
  }
  shot.svg = ScreenSvg(CellsOf(s), std::string(kTitle));
  shot.ok = true;
  return shot;
}

}  // namespace gazette::screenshot
