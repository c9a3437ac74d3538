#include <gtest/gtest.h>

#include "results/PlayerRecordFile.h"
#include "scene/TableLayout.h"
#include "tests/e2e/WindowedGame.h"
#include "tests/support/DeckDesign.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TableGame.h"

namespace klondike {
namespace {

// Where the shell's controls lie in the world, as the scene builds them.
constexpr float kTopBarY = (layout::kVisibleWorld.height / 2 + layout::kTopBarBottom) / 2;
constexpr platform::Vector3 kMenuButton{-5.4F, kTopBarY, 0};
constexpr platform::Vector3 kDrawThreeToggle{2.65F, 4.5F, 0};
constexpr platform::Vector3 kSoundButton{-2.2F, 2.7F, 0};
constexpr platform::Vector3 kMusicButton{2.2F, 2.7F, 0};
constexpr platform::Vector3 kBestTimesButton{0, -2.7F, 0};
constexpr platform::Vector3 kNewGameButton{0, 6.3F, 0};
constexpr platform::Vector3 kStock{layout::ColumnX(0), layout::kTopRowY, 0};
// The abandon question's answers.
constexpr platform::Vector3 kKeepPlaying{-2.2F, -3.4F, 0};
constexpr platform::Vector3 kAbandon{2.2F, -3.4F, 0};
// Longer than a panel's opening.
constexpr double kAnimationPause = 0.5;
// A new game may begin with a rewarded advert over the table, one time in six: the menu's
// restarts here must find the table uncovered.
const std::vector<std::string> kNoAdverts{"--ads", "offline"};

// Opens the menu and picks draw three, which deals a new game; then opens the menu again and
// switches the sound off, leaving the menu open.
void PickDrawThreeAndSwitchTheSoundOff(WindowedGame& game) {
  game.ClickWorldPoint(kMenuButton);
  game.Pause(kAnimationPause);
  game.ClickWorldPoint(kDrawThreeToggle);
  // The restart deals the new game.
  game.Pause(1.0);
  game.ClickWorldPoint(kMenuButton);
  game.Pause(kAnimationPause);
  game.ClickWorldPoint(kSoundButton);
  game.Pause(kAnimationPause);
}

class WindowedShellTest : public WindowedTest {};

TEST_F(WindowedShellTest, TheMenuPicksDrawThreeForTheNextDealAndSwitchesTheSoundOff) {
  WindowedGame game(display_, GenerateDeck(), Terminal::Verbose, StartingRecord::WithConsent, kNoAdverts);
  ASSERT_TRUE(game.WaitUntilDealt()) << game.Log();
  PickDrawThreeAndSwitchTheSoundOff(game);
  EXPECT_EQ(game.End(), 0) << game.Log();
  const nlohmann::json state = game.Dump();
  EXPECT_EQ(state["tripSplitter"], 3);
  EXPECT_EQ(state["deckTrips"].size(), 8U) << "the new deal is cut into groups of three";
  EXPECT_EQ(state["cards"].size(), 28U);
  EXPECT_EQ(state["volume"], false);
  EXPECT_EQ(state["shown"]["menuPanel"], true);
  EXPECT_EQ(state["UItoggled"], true);
}

// A first launch as a player meets it: the consent given by clicks, draw three and sound off
// picked in the menu, and the window closed at once. The settings used to reach the file only
// with the next save.
TEST_F(WindowedShellTest, AFirstLaunchsConsentAndSettingsAreInTheSaveFileAfterTheWindowIsClosed) {
  std::vector<platform::Vector3> consentClicks;
  {
    const TableGame layout({.consent = Consent::NotGiven});
    for (const char* control : {"consentPrivacy", "consentSupport", "consentAds", "finishButton"}) {
      consentClicks.push_back(layout.PositionOf(control));
    }
  }
  WindowedGame game(display_, GenerateDeck(), Terminal::Verbose, StartingRecord::None, kNoAdverts);
  ASSERT_TRUE(game.WaitUntilDealt()) << game.Log();
  for (const platform::Vector3 point : consentClicks) {
    game.ClickWorldPoint(point);
  }
  game.Pause(kAnimationPause);
  PickDrawThreeAndSwitchTheSoundOff(game);
  ASSERT_EQ(game.End(Ending::DestroyWindow), 0) << game.Log();
  const nlohmann::json state = game.Dump();
  EXPECT_EQ(state["deckTrips"].size(), 8U) << "the next deal was dealt in draw three";
  const std::optional<ScoreData> saved = DecodePlayerRecord(ReadFileBytes(game.SaveFile())).record;
  ASSERT_TRUE(saved.has_value());
  EXPECT_TRUE(saved->consent);
  EXPECT_EQ(saved->cardMode1, 3);
  EXPECT_FALSE(saved->volume);
}

TEST_F(WindowedShellTest, ANewGameOverAGameInProgressAsksFirstAndTheMusicSwitchesOffBesideTheSound) {
  WindowedGame game(display_, GenerateDeck(), Terminal::Verbose, StartingRecord::WithConsent, kNoAdverts);
  ASSERT_TRUE(game.WaitUntilDealt()) << game.Log();
  game.ClickWorldPoint(kStock);
  game.Pause(kAnimationPause);
  game.ClickWorldPoint(kMenuButton);
  game.Pause(kAnimationPause);
  game.ClickWorldPoint(kNewGameButton);
  game.Pause(kAnimationPause);
  game.ClickWorldPoint(kKeepPlaying);
  game.Pause(kAnimationPause);
  game.ClickWorldPoint(kNewGameButton);
  game.Pause(kAnimationPause);
  game.ClickWorldPoint(kAbandon);
  game.Pause(1.0);
  game.ClickWorldPoint(kMenuButton);
  game.Pause(kAnimationPause);
  game.ClickWorldPoint(kMusicButton);
  game.Pause(kAnimationPause);
  EXPECT_EQ(game.End(), 0) << game.Log();
  const nlohmann::json state = game.Dump();
  EXPECT_EQ(state["history"], 0) << "the new game was dealt";
  EXPECT_EQ(state["tripsOnDisplay"].size(), 0U);
  EXPECT_EQ(state["shown"]["abandonPanel"], false);
  EXPECT_EQ(state["statistics"]["drawOne"]["played"], 1) << "the abandoned game was played";
  EXPECT_EQ(state["music"], false);
  EXPECT_EQ(state["volume"], true);
}

TEST_F(WindowedShellTest, EscapeOpensTheMenuAndClosesItAgain) {
  WindowedGame game(display_, GenerateDeck());
  ASSERT_TRUE(game.WaitUntilDealt()) << game.Log();
  game.PressKey("Escape");
  ASSERT_TRUE(game.WaitForState(Shows("menuPanel")).has_value()) << game.Log();
  game.Pause(kAnimationPause);
  game.ClickWorldPoint(kBestTimesButton);
  ASSERT_TRUE(game.WaitForState(Shows("scorePanel")).has_value()) << game.Log();
  game.Pause(kAnimationPause);
  game.PressKey("Escape");
  const std::optional<nlohmann::json> state = game.WaitForState(Shows("scorePanel", false));
  EXPECT_EQ(game.End(), 0) << game.Log();
  ASSERT_TRUE(state.has_value()) << "Escape closed the panel in front";
  EXPECT_EQ((*state)["shown"]["menuPanel"], true) << "and left the menu under it";
}

}  // namespace
}  // namespace klondike
