// Writes the README's picture: `make_screenshot FILE.svg` runs the browser on the sample
// database and saves what the terminal shows.
#include <cstdio>
#include <fstream>

#include "tests/screenshot/screenshot_scene.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: make_screenshot FILE.svg\n", stderr);
    return 2;
  }
  const gazette::screenshot::Shot shot = gazette::screenshot::TakeSampleScreenshot();
  if (!shot.ok) {
    std::fprintf(stderr, "make_screenshot: %s\n", shot.error.c_str());
    return 1;
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << shot.svg;
  out.close();
  if (!out) {
    std::fprintf(stderr, "make_screenshot: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
