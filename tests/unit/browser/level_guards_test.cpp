// The guards every level of the menus opens the level below with: the saved screen comes back
// and the bounds are sent again when the level below ends, and neither happens when the program
// ends through it.
#include <gtest/gtest.h>

#include <stdexcept>

#include "browser/saved_screen.h"
#include "browser/selection.h"
#include "browser/state.h"
#include "platform/screen.h"

namespace gazette::browser {
namespace {

using platform::MakeCell;
using platform::TheScreen;

class LevelGuardsTest : public testing::Test {
 protected:
  void SetUp() override { TheScreen().Fill(MakeCell('.', 0x07)); }
  BrowserState state_;
};

TEST_F(LevelGuardsTest, NestedSavedScreensComeBackInTurnFromBuffersByDepth) {
  {
    const SavedScreen outer(state_);
    TheScreen().Fill(MakeCell('a', 0x17));
    {
      const SavedScreen inner(state_);
      EXPECT_EQ(state_.SavedScreens, 2);
      EXPECT_EQ(state_.ScreenBuffers[1][0], MakeCell('a', 0x17));
      TheScreen().Fill(MakeCell('b', 0x47));
    }
    EXPECT_EQ(TheScreen().At(1, 1), MakeCell('a', 0x17));
    EXPECT_EQ(TheScreen().At(25, 80), MakeCell('a', 0x17));
    EXPECT_EQ(state_.SavedScreens, 1);
  }
  EXPECT_EQ(TheScreen().At(13, 40), MakeCell('.', 0x07));
  EXPECT_EQ(state_.SavedScreens, 0);
}

TEST_F(LevelGuardsTest, KeepBoundsSendsTheLevelsBoundsAgainWhenTheLevelBelowEnds) {
  SendBounds(state_.Selection, 7);
  {
    const KeepBounds keep(state_.Selection, 7);
    SendBounds(state_.Selection, 30);  // what the level below sends
    EXPECT_EQ(state_.Selection.State().MaxY, 30);
  }
  EXPECT_EQ(state_.Selection.State().MinY, 0);
  EXPECT_EQ(state_.Selection.State().MaxY, 7);
}

TEST_F(LevelGuardsTest, AnEndOfTheProgramThroughTheGuardsRestoresNothingAndSendsNothing) {
  SendBounds(state_.Selection, 7);
  try {
    const KeepBounds keep(state_.Selection, 7);
    const SavedScreen saved(state_);
    SendBounds(state_.Selection, 30);
    TheScreen().Fill(MakeCell('x', 0x4F));  // what the end left on the screen
    throw std::runtime_error("the program ends");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(TheScreen().At(1, 1), MakeCell('x', 0x4F));
  EXPECT_EQ(state_.Selection.State().MaxY, 30);
  EXPECT_EQ(state_.SavedScreens, 0);  // the buffer is free again all the same
}

}  // namespace
}  // namespace gazette::browser
