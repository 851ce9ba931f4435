// A fresh console on the headless backend for every test of the window kit, and the few helpers
// that read the screen back as pictures.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/backend.h"
#include "platform/console.h"
#include "platform/screen.h"
#include "support/headless_backend.h"

namespace gazette::winkit::test_support {

// What a test paints before drawing when it must see exactly which cells a call wrote: a blank
// written over it shows, and its attribute differs from the shadow's and the fill's 07h.
inline constexpr platform::Cell kDot = platform::MakeCell('.', 0x70);

inline std::string Repeat(std::string_view piece, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += piece;
  return out;
}

inline std::string Text(platform::Region region) {
  return platform::ScreenText(platform::TheScreen(), region);
}
inline std::string Attrs(platform::Region region) {
  return platform::ScreenAttrs(platform::TheScreen(), region);
}

// The attribute picture of `region` when every cell holds attribute `hex`.
inline std::string Uniform(std::string_view hex, platform::Region region) {
  std::string out;
  for (int row = region.top; row <= region.bottom; ++row) {
    if (row != region.top) out += '\n';
    out += Repeat(hex, region.right - region.left + 1);
  }
  return out;
}

// Cells outside `region` that no longer hold `fill`.
inline int ChangedOutside(const platform::Screen& screen, platform::Region region,
                          platform::Cell fill) {
  int changed = 0;
  for (int row = 1; row <= platform::kScreenRows; ++row) {
    for (int col = 1; col <= platform::kScreenCols; ++col) {
      const bool inside =
          row >= region.top && row <= region.bottom && col >= region.left && col <= region.right;
      if (!inside && screen.At(row, col) != fill) ++changed;
    }
  }
  return changed;
}

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { Install(backend_); }
  void TearDown() override { platform::UseBackend(nullptr); }

  // Makes `backend` the console's, with a fresh console and a blank screen.
  static void Install(platform::HeadlessBackend& backend) {
    platform::UseBackend(&backend);
    platform::ResetConsole();
    platform::TheScreen().Fill(platform::kBlankCell);
  }

  platform::HeadlessBackend backend_;
};

}  // namespace gazette::winkit::test_support
