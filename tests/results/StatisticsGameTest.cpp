/*
 * Plays games through taps, keys, scripts and panel buttons, and checks what they add to
 * GameFile::statistics, which is kept apart for draw one and draw three. A game is counted as
 * played at its first move, then as won when the win is found or as lost when it is abandoned for
 * a new one. The tests also cover the questions asked before a game is abandoned or the statistics
 * are cleared, and the music switch. The helpers bring a game to a win, a first move or an
 * abandonment, and a changed ShellId tells that a new game has replaced the old one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cards/CardName.h"
#include "platform/AudioSource.h"
#include "platform/Widgets.h"
#include "results/GameFile.h"
#include "results/ScoreKeeper.h"
#include "results/TimeText.h"
#include "shell/UIButtons.h"
#include "tests/support/DeckDesign.h"
#include "tests/support/TableGame.h"

namespace klondike {
namespace {

// The id of the scene's UIButtons object: a reload makes a new one, and ids are never given twice.
platform::ObjectId ShellId(TableGame& game) { return game.scene().FindComponent<UIButtons>()->gameObject().id(); }

// Every card on its foundation but the king of spades, which lies alone in the first column:
// one double tap wins.
TableLayout OneMoveFromTheWin() {
  TableLayout layout;
  for (std::size_t suit = 0; suit < kSuits.size(); ++suit) {
    for (const auto& value : kValues) {
      layout.foundations[suit].push_back(std::string(kSuits[suit]) + std::string(value));
    }
  }
  // Relies on the spades being fourth in kSuits and the king last in kValues; otherwise the king
  // put in the column would be there twice and another card would be gone.
  layout.foundations[3].pop_back();
  layout.columns[0] = {"SK"};
  return layout;
}

// Wins from the layout above and lets the win be found.
void WinTheGame(TableGame& game) {
  // Replaces whatever is on the table, so it works after a new deal as well as in mid-game. On an
  // untouched deal the double tap is also the first move, so one tap counts the game as played and
  // as won. A failed ASSERT leaves only this helper, and the calling test goes on.
  game.LayOutTable(OneMoveFromTheWin());
  ASSERT_TRUE(game.DoubleTapCard("SK"));
  game.RunSeconds(0.5);
  ASSERT_TRUE(game.IsShown("winPanel"));
}

void MakeAMove(TableGame& game) {
  // A draw from the stock is enough of a move to count the game as played.
  ASSERT_TRUE(game.TapStock());
  game.Settle();
}

// Answers the question a new game asks over a game in progress.
void StartANewGameAbandoningThisOne(TableGame& game, const char* control = "restart") {
  // The menu control also closes an open menu, so it is pressed only when the menu is not shown.
  if (!game.IsShown("menuPanel")) {
    ASSERT_TRUE(game.Press("menu"));
  }
  // Either "restart" or "draw3" works here, since both start a new game and so ask the question.
  ASSERT_TRUE(game.Press(control));
  ASSERT_TRUE(game.IsShown("abandonPanel"));
  ASSERT_TRUE(game.Press("abandon-confirm"));
  game.FinishDeal();
}

std::vector<std::string> StatisticsColumn(TableGame& game, const std::string& mode) {
  std::vector<std::string> cells;
  // The rows are played, won, win rate, current streak, best streak and best time, from 0 to 5.
  // The mode is "One" or "Three", as in "statisticsOne0".
  for (int row = 0; row < 6; ++row) {
    cells.push_back(game.TextOf("statistics" + mode + std::to_string(row)));
  }
  return cells;
}

TEST(StatisticsGame, WonLostAndAbandonedGamesAreCountedAsTheyEnd) {
  TableGame game({.adverts = platform::AdvertAvailability::Offline, .firstLaunch = false});
  game.FinishDeal();
  EXPECT_EQ(GameFile::statistics.Of(1), ModeStatistics{}) << "a deal is no game played";
  WinTheGame(game);
  // A missing best time becomes -1, which makes the next check fail instead of reading an empty
  // optional.
  const std::int32_t winTime = GameFile::statistics.Of(1).bestTime.value_or(-1);
  EXPECT_EQ(GameFile::statistics.Of(1), (ModeStatistics{1, 1, 1, 1, winTime}));
  game.RunSeconds(4);
  ASSERT_TRUE(game.Press("playagain"));
  game.FinishDeal();
  EXPECT_EQ(GameFile::statistics.Of(1).played, 1) << "the won game counts once, the new one not yet";
  MakeAMove(game);
  EXPECT_EQ(GameFile::statistics.Of(1).played, 2) << "the first move counts the game";
  MakeAMove(game);
  EXPECT_EQ(GameFile::statistics.Of(1).played, 2) << "later moves do not";
  StartANewGameAbandoningThisOne(game);
  // The loss takes the current streak from 1 to 0, while the best streak and the best time stay.
  EXPECT_EQ(GameFile::statistics.Of(1), (ModeStatistics{2, 1, 0, 1, winTime})) << "abandoned: lost";
  WinTheGame(game);
  // The best time is still the first win's, so the second win must not be quicker; both are made
  // the same way, straight after a finished deal.
  EXPECT_EQ(GameFile::statistics.Of(1), (ModeStatistics{3, 2, 1, 1, winTime}));
  EXPECT_EQ(GameFile::statistics.Of(3), ModeStatistics{});
  // Two wins in three games are 66.7 per cent, shown as 67%.
  EXPECT_EQ(StatisticsColumn(game, "One"),
            (std::vector<std::string>{"3", "2", "67%", "1", "1", TimeText(winTime)}));
  // With no game played, the rate and the best time show a dash, while the counts and streaks show
  // 0.
  EXPECT_EQ(StatisticsColumn(game, "Three"), (std::vector<std::string>{"0", "0", "-", "0", "0", "-"}));
  EXPECT_EQ(game.Dump()["statistics"], GameFile::statistics.ToJson());
}

TEST(StatisticsGame, AGameAbandonedByTheDrawModeSwitchIsLostInItsOwnMode) {
  TableGame game({.adverts = platform::AdvertAvailability::Offline});
  // The win gives draw one a streak of 1. Without it the streak would be 0 anyway, and the check
  // for the loss below would prove nothing.
  WinTheGame(game);
  game.RunSeconds(4);
  ASSERT_TRUE(game.Press("playagain"));
  game.FinishDeal();
  MakeAMove(game);
  StartANewGameAbandoningThisOne(game, "draw3");
  // Draw three is in force by now, so the loss has to go to the mode the game was counted in, not
  // to the current one.
  EXPECT_EQ(Solitaire::tripSplitter, 3);
  EXPECT_EQ(GameFile::statistics.Of(1).played, 2);
  EXPECT_EQ(GameFile::statistics.Of(1).currentStreak, 0) << "the draw-one game was lost";
  EXPECT_EQ(GameFile::statistics.Of(3), ModeStatistics{}) << "the draw-three game has no move yet";
  MakeAMove(game);
  EXPECT_EQ(GameFile::statistics.Of(3).played, 1);
}

TEST(StatisticsGame, TheMouseHandlersFirstMoveCountsTheGameToo) {
  TableGame game({.input = InputHandler::Mouse});
  game.FinishDeal();
  ASSERT_TRUE(game.RunScript("click-object StockButton\nwait 0.4"));
  EXPECT_EQ(GameFile::statistics.Of(1).played, 1);
  EXPECT_TRUE(game.Dump()["gameInProgress"]);
}

// The name becomes the end of the test's name, the answer is the control pressed on the question,
// and resets tells whether the counts should then be cleared.
struct ResetCase {
  const char* name;
  const char* answer;
  bool resets;
};

class StatisticsReset : public ::testing::TestWithParam<ResetCase> {};

TEST_P(StatisticsReset, AsksFirstAndClearsBothDrawModesOnlyWhenConfirmed) {
  const ResetCase& example = GetParam();
  TableGame game({.adverts = platform::AdvertAvailability::Offline});
  WinTheGame(game);
  game.RunSeconds(4);
  ASSERT_TRUE(game.Press("playagain"));
  game.FinishDeal();
  MakeAMove(game);
  // A copy, not a reference, so that it keeps the counts from before the reset: two games played
  // and one won.
  const Statistics before = GameFile::statistics;
  ASSERT_TRUE(game.RunScript("press menu\npress score\npress reset-statistics"));
  EXPECT_TRUE(game.IsShown("resetStatisticsPanel"));
  EXPECT_EQ(GameFile::statistics, before) << "nothing is cleared before the answer";
  EXPECT_FALSE(game.Press("score")) << "the question covers the panel under it";
  ASSERT_TRUE(game.Press(example.answer));
  EXPECT_FALSE(game.IsShown("resetStatisticsPanel"));
  EXPECT_TRUE(game.IsShown("scorePanel"));
  if (!example.resets) {
    EXPECT_EQ(GameFile::statistics, before);
    return;
  }
  // The game in progress counts afresh; without it, its win would count more games won than played.
  EXPECT_EQ(GameFile::statistics.Of(1), (ModeStatistics{.played = 1}));
  // The score panel is still open, so its cells must be written again by the reset itself.
  EXPECT_EQ(game.TextOf("statisticsOne0"), "1");
  EXPECT_EQ(game.TextOf("statisticsOne5"), "-");
  EXPECT_FALSE(game.Dump()["bestTimes"].empty()) << "the best times stay";
  // Closes the score panel and then the menu, which leaves the table free for the double tap.
  ASSERT_TRUE(game.RunScript("press score\npress menu"));
  WinTheGame(game);
  EXPECT_EQ(GameFile::statistics.Of(1).won, 1);
  // FromJson refuses more games won than played, so this fails if the reset forgets the game in
  // progress: its win would then make 1 won of 0 played.
  EXPECT_TRUE(Statistics::FromJson(GameFile::statistics.ToJson()).has_value());
}

INSTANTIATE_TEST_SUITE_P(StatisticsGame, StatisticsReset,
                         ::testing::Values(ResetCase{"Confirmed", "reset-statistics-confirm", true},
                                           ResetCase{"Cancelled", "reset-statistics-cancel", false}),
                         [](const ::testing::TestParamInfo<ResetCase>& info) { return std::string(info.param.name); });

// What stands on the table before a new game is asked for, and whether the new game asks.
struct AskCase {
  // The script runs after the deal and before the new game is asked for; asks is true when the
  // abandon question should appear.
  const char* name;
  const char* script;
  bool asks;
};

class AbandonQuestion : public ::testing::TestWithParam<AskCase> {};

TEST_P(AbandonQuestion, IsAskedOverAGameInProgressOnly) {
  const AskCase& example = GetParam();
  // The menu's restart, both keys and the switch of draw mode must all behave alike. Each pass
  // builds its own game, so no move or count carries over from the way tried before.
  for (const char* newGame : {"press menu\npress restart", "key N", "key F2", "press menu\npress draw3"}) {
    SCOPED_TRACE(newGame);
    TableGame game({.adverts = platform::AdvertAvailability::Offline});
    game.FinishDeal();
    ASSERT_TRUE(game.RunScript(example.script));
    game.Settle();
    const platform::ObjectId before = ShellId(game);
    // Two frames are enough for the reload to give the scene a new UIButtons object, so an
    // unchanged id after them means that nothing was dealt.
    ASSERT_TRUE(game.RunScript(std::string(newGame) + "\nframes 2"));
    EXPECT_EQ(game.IsShown("abandonPanel"), example.asks);
    EXPECT_EQ(game.Dump()["shown"]["abandonPanel"], example.asks);
    EXPECT_EQ(ShellId(game) == before, example.asks) << "a question deals nothing before it is answered";
  }
}

INSTANTIATE_TEST_SUITE_P(StatisticsGame, AbandonQuestion,
                         ::testing::Values(AskCase{"NoMoveYet", "frames 1", false},
                                           AskCase{"AfterADraw", "tap-object StockButton", true},
                                           // Undone or not, the game was counted as played.
                                           AskCase{"AfterADrawUndone", "tap-object StockButton\nwait 0.4\npress undo",
                                                   true}),
                         [](const ::testing::TestParamInfo<AskCase>& info) { return std::string(info.param.name); });

// A game brought back at a launch had its first move, and was counted, before the launch.
TEST(StatisticsGame, AGameMarkedAsCountedIsNotCountedAgainAndIsInProgress) {
  TableGame game({.adverts = platform::AdvertAvailability::Offline});
  game.FinishDeal();
  // These two calls stand for a game brought back at launch. Its mode is 3 while the table runs in
  // draw one, so a second count would show in one of the two modes checked below.
  GameFile::statistics.CountPlayed(3);
  ScoreKeeper::instance->MarkCountedAsPlayed(3);
  EXPECT_TRUE(game.Dump()["gameInProgress"]) << "before any move of this run";
  MakeAMove(game);
  EXPECT_EQ(GameFile::statistics.Of(3).played, 1);
  EXPECT_EQ(GameFile::statistics.Of(1).played, 0) << "the move counts nothing in the mode in force either";
  ASSERT_TRUE(game.RunScript("press menu\npress restart"));
  EXPECT_TRUE(game.IsShown("abandonPanel"));
}

TEST(StatisticsGame, AWonGameAsksNothingBeforeANewOne) {
  TableGame game({.adverts = platform::AdvertAvailability::Offline});
  WinTheGame(game);
  game.RunSeconds(4);
  const platform::ObjectId before = ShellId(game);
  // The win panel takes every touch and key but its play again; a new game asked for in code
  // meets a won game all the same.
  game.scene().FindComponent<UIButtons>()->NewGame();
  game.RunFrames(2);
  EXPECT_FALSE(game.IsShown("abandonPanel"));
  EXPECT_NE(ShellId(game), before);
  // The best time is compared with itself, so this checks only the counts and streaks: the new
  // game added no loss, and the streak of 1 stands.
  EXPECT_EQ(GameFile::statistics.Of(1), (ModeStatistics{1, 1, 1, 1, GameFile::statistics.Of(1).bestTime}));
}

TEST(StatisticsGame, KeepPlayingLeavesTheGameTheDrawModeAndTheTogglesAsTheyWere) {
  TableGame game({.deck = GenerateDeck(), .adverts = platform::AdvertAvailability::Offline});
  game.FinishDeal();
  MakeAMove(game);
  // Taken after the move, so that the drawn cards and the history have something in them to lose.
  const nlohmann::json table = game.Dump();
  const platform::ObjectId before = ShellId(game);
  for (const char* answer : {"press abandon-cancel", "key Escape"}) {
    SCOPED_TRACE(answer);
    ASSERT_TRUE(game.RunScript("press menu\npress draw3"));
    ASSERT_TRUE(game.IsShown("abandonPanel"));
    EXPECT_FALSE(game.Press("draw1")) << "the question covers the menu";
    ASSERT_TRUE(game.RunScript(std::string(answer) + "\nframes 2"));
    EXPECT_FALSE(game.IsShown("abandonPanel"));
    EXPECT_TRUE(game.IsShown("menuPanel")) << "the menu it was asked from stays open";
    EXPECT_EQ(ShellId(game), before);
    EXPECT_EQ(Solitaire::tripSplitter, 1);
    // Pressing draw3 must not leave its toggle on once the question is declined, or the menu would
    // show a mode that is not in force.
    EXPECT_TRUE(game.scene().FindEvenIfHidden("drawOneToggle")->RequireComponent<platform::Toggle>().isOn);
    EXPECT_FALSE(game.scene().FindEvenIfHidden("drawThreeToggle")->RequireComponent<platform::Toggle>().isOn);
    EXPECT_EQ(game.Dump()["tripsOnDisplay"], table["tripsOnDisplay"]);
    EXPECT_EQ(game.Dump()["history"], table["history"]);
    // Closes the menu, so that "press menu" opens it again in the next pass.
    ASSERT_TRUE(game.Press("menu"));
  }
  EXPECT_EQ(GameFile::statistics.Of(1), (ModeStatistics{.played = 1})) << "nothing was lost";
}

TEST(StatisticsGame, TheMusicSwitchStopsAndStartsTheMusicAndLeavesTheCardSoundsAlone) {
  TableGame game({.adverts = platform::AdvertAvailability::Offline});
  game.FinishDeal();
  const auto& music = game.scene().Find("Music")->RequireComponent<platform::AudioSource>();
  const auto& cardSounds = game.scene().Find("SolitaireGame")->RequireComponent<platform::AudioSource>();
  ASSERT_TRUE(music.IsPlayingLoop());
  ASSERT_TRUE(game.RunScript("press menu\npress music"));
  EXPECT_FALSE(music.IsPlayingLoop());
  EXPECT_FALSE(GameFile::settings.music);
  EXPECT_EQ(game.Dump()["music"], false);
  EXPECT_TRUE(cardSounds.enabled) << "the card sounds play on";
  EXPECT_EQ(game.Dump()["volume"], true);
  EXPECT_EQ(game.scene().FindEvenIfHidden("musicImage")->RequireComponent<platform::Image>().sprite->name,
            "icon/musicOff");
  // No move was made, so the restart asks no question, and the menu is still open from the script
  // above.
  ASSERT_TRUE(game.Press("restart"));
  game.FinishDeal();
  // The restart reloads the scene, so the audio source has to be looked up again; the earlier
  // references belong to the old scene and are not used after this point.
  const auto& nextMusic = game.scene().Find("Music")->RequireComponent<platform::AudioSource>();
  EXPECT_FALSE(nextMusic.IsPlayingLoop()) << "the setting holds for the next game";
  EXPECT_EQ(game.scene().FindEvenIfHidden("musicImage")->RequireComponent<platform::Image>().sprite->name,
            "icon/musicOff");
  ASSERT_TRUE(game.RunScript("press menu\npress music"));
  EXPECT_TRUE(nextMusic.IsPlayingLoop());
  EXPECT_TRUE(GameFile::settings.music);
  ASSERT_TRUE(game.Press("sound"));
  EXPECT_TRUE(nextMusic.IsPlayingLoop()) << "the sound switch leaves the music alone";
}

}  // namespace
}  // namespace klondike
