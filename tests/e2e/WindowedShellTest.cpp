#include <gtest/gtest.h>

#include "scene/TableLayout.h"
#include "tests/e2e/WindowedGame.h"
#include "tests/support/DeckDesign.h"

namespace klondike {
namespace {

// Where the shell's controls lie in the world, as the scene builds them.
constexpr float kTopBarY = (layout::kVisibleWorld.height / 2 + layout::kTopBarBottom) / 2;
constexpr platform::Vector3 kMenuButton{-5.4F, kTopBarY, 0};
constexpr platform::Vector3 kDrawThreeToggle{2.65F, 2.7F, 0};
constexpr platform::Vector3 kSoundButton{0, 0.9F, 0};
constexpr platform::Vector3 kBestTimesButton{0, -0.9F, 0};
// Longer than a panel's opening.
constexpr double kAnimationPause = 0.5;

class WindowedShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!display_.IsRunning()) {
      GTEST_SKIP() << "no virtual X server (Xvfb) could be started";
    }
  }
  VirtualDisplay display_;
};

TEST_F(WindowedShellTest, TheMenuPicksDrawThreeForTheNextDealAndSwitchesTheSoundOff) {
  WindowedGame game(display_, GenerateDeck());
  ASSERT_TRUE(game.WaitUntilDealt()) << game.Log();
  game.ClickWorldPoint(kMenuButton);
  game.Pause(kAnimationPause);
  game.ClickWorldPoint(kDrawThreeToggle);
  // The restart deals the new game.
  game.Pause(1.0);
  game.ClickWorldPoint(kMenuButton);
  game.Pause(kAnimationPause);
  game.ClickWorldPoint(kSoundButton);
  game.Pause(kAnimationPause);
  EXPECT_EQ(game.End(), 0) << game.Log();
  const nlohmann::json state = game.Dump();
  EXPECT_EQ(state["tripSplitter"], 3);
  EXPECT_EQ(state["deckTrips"].size(), 8U) << "the new deal is cut into groups of three";
  EXPECT_EQ(state["cards"].size(), 28U);
  EXPECT_EQ(state["volume"], false);
  EXPECT_EQ(state["shown"]["menuPanel"], true);
  EXPECT_EQ(state["UItoggled"], true);
}

TEST_F(WindowedShellTest, EscapeOpensTheMenuAndClosesItAgain) {
  WindowedGame game(display_, GenerateDeck());
  ASSERT_TRUE(game.WaitUntilDealt()) << game.Log();
  game.PressKey("Escape");
  game.Pause(kAnimationPause);
  game.ClickWorldPoint(kBestTimesButton);
  game.Pause(kAnimationPause);
  game.PressKey("Escape");
  EXPECT_EQ(game.End(), 0) << game.Log();
  const nlohmann::json state = game.Dump();
  EXPECT_EQ(state["shown"]["scorePanel"], false) << "Escape closed the panel in front";
  EXPECT_EQ(state["shown"]["menuPanel"], true) << "and left the menu under it";
}

}  // namespace
}  // namespace klondike
