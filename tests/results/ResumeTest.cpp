#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cards/CardName.h"
#include "moves/UserInput.h"
#include "results/GameFile.h"
#include "results/GameFileFormat.h"
#include "results/Timer.h"
#include "tests/support/FileBytes.h"
#include "tests/support/DumpFields.h"
#include "tests/support/TableGame.h"
#include "tests/support/TableInvariants.h"

namespace klondike {
namespace {

// What a player sees of the table and what undo needs of it; the cards sorted by name, since a
// rebuilt table makes its card objects in another order.
nlohmann::json TableOf(const TableGame& game) {
  return FieldsWithCardsByName(game.Dump(), {"tripSplitter", "deck", "discardPile", "tripsOnDisplay", "deckTrips",
                                            "deckLocation", "trips", "bottoms", "tops", "topAnchors", "deckImageShown",
                                            "selection", "history", "autoComplete", "autoCompleteHasStarted"});
}

double ElapsedSeconds(const TableGame& game) { return game.engine().clock().time() - Timer::curTimer; }

// Plays by the hint, which moves cards and turns them over, with a draw from the stock between
// hints, until the history is this long.
void PlayByHints(TableGame& game, std::size_t historyLength) {
  for (int attempt = 0; attempt < 200 && game.handler().moves.size() < historyLength; ++attempt) {
    game.handler().ShowHint();
    game.Settle();
    ASSERT_TRUE(game.TapStock());
    game.Settle();
  }
  ASSERT_GE(game.handler().moves.size(), historyLength) << "the hint found too few moves";
}

// Draws until the stock has been recycled at least once and a few cards are on the waste again.
void DrawPastARecycle(TableGame& game) {
  const int draws = static_cast<int>(game.table().deckTrips.size()) + 3;
  for (int draw = 0; draw < draws; ++draw) {
    ASSERT_TRUE(game.TapStock());
    game.Settle();
  }
}

struct RoundTrip {
  const char* name;
  std::int32_t drawMode;
  std::uint64_t seed;
  bool pastARecycle;
};

void PrintTo(const RoundTrip& trip, std::ostream* out) { *out << trip.name; }

class GameResume : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(GameResume, RebuildsTheSameTableAndUndoesBackToTheDeal) {
  const RoundTrip& trip = GetParam();
  const TemporaryDirectory directory;
  nlohmann::json dealt;
  nlohmann::json left;
  double elapsed = 0;
  {
    TableGame game({.drawMode = trip.drawMode, .seed = trip.seed, .dataDirectory = directory.path()});
    game.FinishDeal();
    game.Settle();
    dealt = TableOf(game);
    PlayByHints(game, 6);
    if (trip.pastARecycle) {
      DrawPastARecycle(game);
    }
    game.RunSeconds(3.3);
    left = TableOf(game);
    elapsed = ElapsedSeconds(game);
    game.engine().NoticeApplicationLeaving();
  }
  TableGame resumed({.drawMode = trip.drawMode, .seed = trip.seed + 1, .dataDirectory = directory.path(), .resume = true});
  resumed.RunFrames(1);
  const nlohmann::json back = TableOf(resumed);
  for (const auto& [key, value] : left.items()) {
    EXPECT_EQ(back[key], value) << "the resumed table's " << key;
  }
  EXPECT_NEAR(ElapsedSeconds(resumed), elapsed, 0.05) << "the clock goes on from where it stood";
  EXPECT_TRUE(EveryCardIsInOnePlace(resumed));
  EXPECT_TRUE(EveryTableCardHasOneObject(resumed));

  const std::size_t history = resumed.handler().moves.size();
  for (std::size_t undo = 0; undo < history; ++undo) {
    ASSERT_TRUE(resumed.Press("undo"));
  }
  resumed.Settle();
  const nlohmann::json undone = TableOf(resumed);
  for (const char* key : {"deck", "tripsOnDisplay", "bottoms", "tops", "topAnchors", "cards", "history"}) {
    EXPECT_EQ(undone[key], dealt[key]) << "undone back to the deal, the table's " << key;
  }
}

INSTANTIATE_TEST_SUITE_P(BothDrawModes, GameResume,
                         ::testing::Values(RoundTrip{"DrawOneMidCycle", 1, 3, false},
                                           RoundTrip{"DrawOneAfterARecycle", 1, 4, true},
                                           RoundTrip{"DrawThreeMidCycle", 3, 5, false},
                                           RoundTrip{"DrawThreeAfterARecycle", 3, 6, true}),
                         [](const ::testing::TestParamInfo<RoundTrip>& info) { return info.param.name; });

// The file is written after each change of the table, once the cards are at rest, not only at
// the end: a run that is ended unasked loses at most the move under way.
TEST(GameFileWrites, AfterEachMoveOnceTheCardsAreAtRest) {
  const TemporaryDirectory directory;
  TableGame game({.dataDirectory = directory.path()});
  game.FinishDeal();
  const std::string path = (directory.path() / "game.json").string();
  for (int draw = 1; draw <= 3; ++draw) {
    ASSERT_TRUE(game.TapStock());
    EXPECT_EQ(nlohmann::json::parse(std::ifstream(path))["game"]["history"].size(), static_cast<std::size_t>(draw - 1))
        << "written while the drawn card still slides";
    game.Settle();
    const nlohmann::json file = nlohmann::json::parse(std::ifstream(path));
    EXPECT_EQ(file["game"]["history"].size(), static_cast<std::size_t>(draw));
    EXPECT_EQ(file["game"]["cardPlaces"].size(), 28U + static_cast<std::size_t>(draw));
  }
}

// The table's first write goes without the flush to disk, so as not to hold up the first frame;
// the write that flushes comes once the deal has come to rest, without a move.
TEST(GameFileWrites, AgainOnceTheDealHasComeToRest) {
  const TemporaryDirectory directory;
  TableGame game({.dataDirectory = directory.path()});
  const std::string path = (directory.path() / "game.json").string();
  game.RunFrames(1);
  EXPECT_LT(nlohmann::json::parse(std::ifstream(path))["game"]["cardPlaces"].size(), 28U)
      << "the first frame's write has the deal still to come";
  game.FinishDeal();
  game.Settle();
  const nlohmann::json file = nlohmann::json::parse(std::ifstream(path));
  EXPECT_TRUE(file["game"]["history"].empty());
  EXPECT_EQ(file["game"]["cardPlaces"].size(), 28U);
}

// The keeper encodes only the snapshots it has not written, told apart by their identity: after
// an undo and another move the history is as long as before, and its last snapshot is the new one.
TEST(GameFileWrites, TheHistoryAsItIsAfterAnUndoAndAnotherMove) {
  const TemporaryDirectory directory;
  TableGame game({.dataDirectory = directory.path()});
  game.FinishDeal();
  const std::string path = (directory.path() / "game.json").string();
  for (int draw = 0; draw < 3; ++draw) {
    ASSERT_TRUE(game.TapStock());
    game.Settle();
  }
  game.handler().Undo();
  game.Settle();
  game.handler().Undo();
  game.Settle();
  ASSERT_TRUE(game.TapStock());
  game.Settle();
  ASSERT_TRUE(game.TapStock());
  game.Settle();
  const nlohmann::json history = nlohmann::json::parse(std::ifstream(path))["game"]["history"];
  ASSERT_EQ(history.size(), game.handler().moves.size());
  for (std::size_t entry = 0; entry < history.size(); ++entry) {
    EXPECT_EQ(history[entry], nlohmann::json::parse(EncodeSnapshot(game.handler().moves[entry]))) << entry;
  }
}

TEST(SnapshotIdentity, IsSharedByCopiesAloneAndLeavesEqualityToTheTable) {
  const Move snapshot;
  const Move copy = snapshot;
  const Move other;
  EXPECT_EQ(copy.identity.number(), snapshot.identity.number());
  EXPECT_NE(other.identity.number(), snapshot.identity.number());
  EXPECT_EQ(other, snapshot) << "snapshots of the same table are equal";
}

struct FreshStart {
  const char* name;
  std::vector<const char*> controls;
};

void PrintTo(const FreshStart& start, std::ostream* out) { *out << start.name; }

class StartingAfresh : public ::testing::TestWithParam<FreshStart> {};

// A restart, a play-again or a draw-mode switch deals a new game, and the next launch resumes
// that one, never the game left behind.
TEST_P(StartingAfresh, ClearsTheSavedGame) {
  const TemporaryDirectory directory;
  nlohmann::json newGame;
  {
    TableGame game({.dataDirectory = directory.path()});
    game.FinishDeal();
    ASSERT_TRUE(game.TapStock());
    game.Settle();
    for (const char* control : GetParam().controls) {
      ASSERT_TRUE(game.Press(control));
    }
    game.RunFrames(2);
    game.FinishDeal();
    game.Settle();
    newGame = TableOf(game);
    ASSERT_EQ(newGame["history"], 0);
  }
  TableGame resumed({.drawMode = newGame["tripSplitter"].get<std::int32_t>(), .dataDirectory = directory.path(), .resume = true});
  resumed.RunFrames(1);
  EXPECT_EQ(TableOf(resumed)["bottoms"], newGame["bottoms"]);
  EXPECT_EQ(TableOf(resumed)["history"], 0);
}

// The drawn card puts the game in progress, so each new game asks first.
INSTANTIATE_TEST_SUITE_P(Controls, StartingAfresh,
                         ::testing::Values(FreshStart{"Restart", {"menu", "restart", "abandon-confirm"}},
                                           FreshStart{"DrawModeSwitch", {"menu", "draw3", "abandon-confirm"}}),
                         [](const ::testing::TestParamInfo<FreshStart>& info) { return info.param.name; });

TableLayout OneMoveFromTheWin() {
  TableLayout layout;
  for (const char* suit : {"C", "D", "H", "S"}) {
    Pile& foundation = layout.foundations[static_cast<std::size_t>(std::string("CDHS").find(suit))];
    for (int value = 1; value <= (std::string(suit) == "S" ? 12 : 13); ++value) {
      foundation.push_back(CardNameOf(suit, value));
    }
  }
  layout.columns[0] = {"SK"};
  return layout;
}

// A won game is over: it is not kept for the next launch.
TEST(GameFileWrites, NoGameOnceTheGameIsWon) {
  const TemporaryDirectory directory;
  TableGame game({.dataDirectory = directory.path()});
  game.LayOutTable(OneMoveFromTheWin());
  ASSERT_TRUE(game.DoubleTapCard("SK"));
  game.Settle();
  ASSERT_EQ(game.Foundation(3).size(), 13U);
  const nlohmann::json file = nlohmann::json::parse(std::ifstream(directory.path() / "game.json"));
  EXPECT_FALSE(file.contains("game"));
}

// The statistics and the settings of an earlier run come back as it wrote them, and the next
// game's first move counts on from them.
TEST(GameFileWrites, TheStatisticsAndSettingsOfAnEarlierRunCountOn) {
  const TemporaryDirectory directory;
  Statistics earlier;
  for (int game = 0; game < 4; ++game) {
    earlier.CountPlayed(1);
  }
  earlier.CountWon(1, 312);
  std::ofstream(directory.path() / "game.json")
      << nlohmann::json{{"format", "klondike-game"}, {"version", 1}, {"statistics", earlier.ToJson()},
                        {"settings", {{"music", false}}}}
             .dump();
  TableGame game({.dataDirectory = directory.path(), .resume = true});
  game.FinishDeal();
  EXPECT_FALSE(GameFile::settings.music);
  EXPECT_EQ(GameFile::statistics, earlier);
  ASSERT_TRUE(game.TapStock());
  game.Settle();
  const nlohmann::json file = nlohmann::json::parse(std::ifstream(directory.path() / "game.json"));
  earlier.CountPlayed(1);
  EXPECT_EQ(file["statistics"], earlier.ToJson()) << "the first move counted the game as played";
  EXPECT_EQ(file["settings"], (nlohmann::json{{"music", false}, {"winnableDealsOnly", false}}));

  // A switch is written at once: a run that is killed afterwards keeps it.
  ASSERT_TRUE(game.Press("menu"));
  ASSERT_TRUE(game.Press("music"));
  ASSERT_TRUE(game.Press("winnable"));
  const nlohmann::json switched = nlohmann::json::parse(std::ifstream(directory.path() / "game.json"));
  EXPECT_EQ(switched["settings"], (nlohmann::json{{"music", true}, {"winnableDealsOnly", true}}));
}

// A game whose moves were all undone was still played: resumed, leaving it for a new game counts
// it as lost, as it would have before the launch.
TEST(GameFileWrites, AResumedGameThatWasPlayedCountsAsLostWhenLeft) {
  const TemporaryDirectory directory;
  {
    TableGame first({.dataDirectory = directory.path()});
    first.FinishDeal();
    ASSERT_TRUE(first.TapStock());
    first.Settle();
    ASSERT_TRUE(first.Press("undo"));
    first.Settle();
    ASSERT_TRUE(first.handler().moves.empty());
    ASSERT_EQ(GameFile::statistics.Of(1).played, 1);
  }
  TableGame game({.dataDirectory = directory.path(), .resume = true});
  game.FinishDeal();
  ASSERT_EQ(GameFile::statistics.Of(1).played, 1);
  ASSERT_TRUE(game.Press("menu"));
  ASSERT_TRUE(game.Press("restart"));
  ASSERT_TRUE(game.IsShown("abandonPanel")) << "the resumed game is in progress";
  ASSERT_TRUE(game.Press("abandon-confirm"));
  game.Settle();
  EXPECT_EQ(GameFile::statistics.Of(1), (ModeStatistics{.played = 1})) << "lost, and counted once";
}

}  // namespace
}  // namespace klondike
