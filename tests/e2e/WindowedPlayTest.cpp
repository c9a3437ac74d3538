#include <gtest/gtest.h>

#include <chrono>

#include "results/PlayerRecordFile.h"
#include "scene/TableLayout.h"
#include "tests/e2e/WindowedGame.h"
#include "tests/support/DeckDesign.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TableGame.h"

namespace klondike {
namespace {

class WindowedPlayTest : public WindowedTest {};

TEST_F(WindowedPlayTest, AClickOnTheStockDrawsACardOntoTheWaste) {
  WindowedGame game(display_, PlayableDeck());
  ASSERT_TRUE(game.WaitUntilDealt()) << game.Log();
  game.ClickWorldPoint({layout::ColumnX(0), layout::kTopRowY, 0});
  EXPECT_EQ(game.End(), 0) << game.Log();
  EXPECT_NE(game.Log().find("Clicked on Deck"), std::string::npos) << game.Log();
  EXPECT_EQ(game.Dump()["tripsOnDisplay"], nlohmann::json::array({"DK"}));
  // The drawn card's white face now lies where the felt showed before.
  const std::vector<int> waste = game.ScreenshotPixel({layout::ColumnX(0) + 2.5F + 0.55F, layout::kTopRowY - 0.3F, 0});
  ASSERT_EQ(waste.size(), 3U);
  EXPECT_GT(waste[0], 200);
  EXPECT_GT(waste[1], 200);
  EXPECT_GT(waste[2], 200);
}

TEST_F(WindowedPlayTest, AClickOnACardAndAClickOnALegalTargetMovesIt) {
  WindowedGame game(display_, PlayableDeck());
  ASSERT_TRUE(game.WaitUntilDealt()) << game.Log();
  game.ClickWorldPoint(LastCardOfColumn(1, 2));
  game.Pause(0.4);
  game.ClickWorldPoint(LastCardOfColumn(0, 1));
  EXPECT_EQ(game.End(), 0) << game.Log();
  const nlohmann::json state = game.Dump();
  EXPECT_EQ(state["bottoms"][0], nlohmann::json::array({"S6", "H5"}));
  EXPECT_EQ(state["bottoms"][1], nlohmann::json::array({"D2"}));
}

TEST_F(WindowedPlayTest, ADoubleClickSendsAnAceToAFoundation) {
  WindowedGame game(display_, PlayableDeck());
  ASSERT_TRUE(game.WaitUntilDealt()) << game.Log();
  game.ClickWorldPoint(LastCardOfColumn(2, 3), 2);
  EXPECT_EQ(game.End(), 0) << game.Log();
  const nlohmann::json state = game.Dump();
  EXPECT_EQ(state["tops"][0], nlohmann::json::array({"CA"}));
  EXPECT_EQ(state["bottoms"][2], nlohmann::json::array({"D3", "D4"}));
}

// Keys alone: the ring taken to the five of hearts, which goes onto the six of spades, then to
// the ace of clubs, which goes to the first foundation; D draws the king of diamonds.
TEST_F(WindowedPlayTest, KeysMoveCardsAndDrawAndTheRingShows) {
  WindowedGame game(display_, PlayableDeck());
  ASSERT_TRUE(game.WaitUntilDealt()) << game.Log();
  for (const char* key : {"Down", "Down", "Right", "Return", "Left", "Return", "Right", "Right", "space", "Up",
                          "Right", "Return", "d"}) {
    game.PressKey(key);
  }
  EXPECT_EQ(game.End(), 0) << game.Log();
  const nlohmann::json state = game.Dump();
  EXPECT_EQ(state["bottoms"][0], nlohmann::json::array({"S6", "H5"}));
  EXPECT_EQ(state["tops"][0], nlohmann::json::array({"CA"}));
  EXPECT_EQ(state["bottoms"][2], nlohmann::json::array({"D3", "D4"}));
  EXPECT_EQ(state["tripsOnDisplay"], nlohmann::json::array({"DK"}));
  EXPECT_EQ(state["focus"], "CA");
  // The ring's gold left edge, just outside the card, on the felt.
  const float ringWidth = layout::kCardSize.width + 0.18F;
  const std::vector<int> ring =
      game.ScreenshotPixel({layout::ColumnX(3) - ringWidth / 2 + ringWidth * 0.03F, layout::kTopRowY, 0});
  ASSERT_EQ(ring.size(), 3U);
  EXPECT_GT(ring[0], 200);
  EXPECT_GT(ring[1], 140);
  EXPECT_LT(ring[2], 110);
}

// The terminal showed the log, naming face-down cards as they were clicked, and ALSA's own
// lines where there is no sound card.
TEST_F(WindowedPlayTest, WithoutVerboseTheTerminalStaysQuiet) {
  WindowedGame game(display_, PlayableDeck(), Terminal::Quiet);
  ASSERT_TRUE(game.WaitUntilDealt()) << game.Log();
  game.ClickWorldPoint({layout::ColumnX(2), layout::kColumnsY, 0});
  EXPECT_EQ(game.End(), 0) << game.Log();
  EXPECT_EQ(game.Log(), "");
  EXPECT_FALSE(game.Dump()["log"].empty()) << "the dump keeps the whole log";
}

// Destroying the window from outside (`xdotool windowclose`) ended the game with an X error and
// exit code 1, and SIGHUP ended it without its dump. Each orderly end runs the game's own ending.
TEST_F(WindowedPlayTest, EveryOrderlyEndExitsZeroAndWritesTheDump) {
  for (const Ending ending : {Ending::DestroyWindow, Ending::HangUp, Ending::Interrupt, Ending::Terminate}) {
    WindowedGame game(display_, PlayableDeck());
    ASSERT_TRUE(game.WaitUntilDealt()) << game.Log();
    EXPECT_EQ(game.End(ending), 0) << static_cast<int>(ending) << ": " << game.Log();
    EXPECT_TRUE(game.Dump().is_object()) << static_cast<int>(ending);
  }
}

// A first launch: the three boxes and finish clicked, then the window destroyed at once, as a
// player closing the game would. The consent used to reach the file only with the next save.
TEST_F(WindowedPlayTest, AConsentGivenByClicksIsInTheSaveFileAfterTheWindowIsClosed) {
  std::vector<platform::Vector3> clicks;
  {
    const TableGame layout({.consent = Consent::NotGiven});
    for (const char* control : {"consentPrivacy", "consentSupport", "consentAds", "finishButton"}) {
      clicks.push_back(layout.PositionOf(control));
    }
  }
  WindowedGame game(display_, PlayableDeck(), Terminal::Verbose, StartingRecord::None);
  ASSERT_TRUE(game.WaitUntilDealt()) << game.Log();
  for (const platform::Vector3 point : clicks) {
    game.ClickWorldPoint(point);
  }
  ASSERT_EQ(game.End(Ending::DestroyWindow), 0) << game.Log();
  const nlohmann::json state = game.Dump();
  EXPECT_EQ(state["shown"]["main"], true);
  EXPECT_EQ(state["shown"]["agreementPanel"], false);
  const std::optional<ScoreData> saved = DecodePlayerRecord(ReadFileBytes(game.SaveFile())).record;
  ASSERT_TRUE(saved.has_value());
  EXPECT_TRUE(saved->consent);
}

// The game's clock counted, and frames were drawn, while nobody could see the window.
TEST_F(WindowedPlayTest, AHiddenWindowStopsTheGamesClock) {
  constexpr double kHiddenSeconds = 2;
  const auto start = std::chrono::steady_clock::now();
  WindowedGame game(display_, PlayableDeck());
  ASSERT_TRUE(game.WaitUntilDealt()) << game.Log();
  game.HideWindow();
  game.Pause(kHiddenSeconds);
  game.ShowWindow();
  game.Pause(0.3);
  ASSERT_EQ(game.End(), 0) << game.Log();
  const double running = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double gameTime = game.Dump()["time"].get<double>();
  EXPECT_GT(gameTime, 0.5);
  EXPECT_LT(gameTime, running - kHiddenSeconds + 0.5) << "running " << running << " s";
}

}  // namespace
}  // namespace klondike
