// The README's picture is the program's current output: the scene is taken again and must give
// doc/screenshot.svg byte for byte. When it does not, the new picture is left in the build tree
// and `make screenshot` puts it in place.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/screenshot/screenshot_scene.h"

namespace gazette::screenshot {
namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The first line in which two texts differ, 1-based, with both versions of it.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
  std::istringstream a(expected);
  std::istringstream b(actual);
  std::string lineA;
  std::string lineB;
  for (int line = 1;; ++line) {
    const bool moreA = static_cast<bool>(std::getline(a, lineA));
    const bool moreB = static_cast<bool>(std::getline(b, lineB));
    if (!moreA && !moreB) return "no line differs";
    if (!moreA || !moreB || lineA != lineB) {
      return "line " + std::to_string(line) + "\n  committed: " + (moreA ? lineA : "(end)") +
             "\n  now:       " + (moreB ? lineB : "(end)");
    }
  }
}

TEST(Screenshot, TheCommittedPictureIsWhatTheProgramShowsNow) {
  const Shot shot = TakeSampleScreenshot();
  ASSERT_TRUE(shot.ok) << shot.error;
  const std::string committed = ReadFile(GAZETTE_SCREENSHOT);
  if (committed == shot.svg) return;
  std::ofstream(GAZETTE_NEW_SCREENSHOT, std::ios::binary | std::ios::trunc) << shot.svg;
  FAIL() << GAZETTE_SCREENSHOT << " no longer shows what the program shows ("
         << (committed.empty() ? "missing or empty" : FirstDifference(committed, shot.svg))
         << ").\nThe picture of now is " << GAZETTE_NEW_SCREENSHOT
         << "; `make screenshot` puts it in place.";
}

}  // namespace
}  // namespace gazette::screenshot
