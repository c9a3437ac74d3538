#include <gtest/gtest.h>

#include <cmath>

#include "moves/UserInput.h"
#include "platform/HitTest.h"
#include "platform/Scene.h"
#include "tests/support/DeckDesign.h"
#include "tests/support/TableGame.h"
#include "tests/support/TableInvariants.h"

namespace klondike {
namespace {

using platform::Vector3;

// Column 0 is the spade six alone; column 1 ends with the heart five, column 2 with the club
// ace, column 3 with the heart king and column 4 with the diamond seven.
Pile DragDeck() { return DeckDealing({{{"S6"}, {"H5"}, {"CA"}, {"HK"}, {"D7"}, {}, {}}}); }

// A card carried by the card under it follows that card's every step, so its place gathers the
// rounding of each step: places are compared to a ten-thousandth of a unit.
double Rounded(double coordinate) { return std::round(coordinate * 1e4) / 1e4; }

// What a move leaves behind that the player or an undo can see: the piles, every card object
// with its record and place, the sounds, the history and the selection.
nlohmann::json Outcome(const TableGame& game) {
  nlohmann::json state = game.Dump();
  nlohmann::json outcome;
  for (const char* key : {"bottoms", "tops", "tripsOnDisplay", "deck", "topAnchors", "sounds", "history", "selection"}) {
    outcome[key] = state[key];
  }
  for (nlohmann::json& card : state["cards"]) {
    card.erase("tint");
    for (const char* coordinate : {"x", "y", "z"}) {
      card[coordinate] = Rounded(card[coordinate].get<double>());
    }
    outcome["cards"].push_back(card);
  }
  return outcome;
}

// The differences, for a message that can be read.
std::string Differences(const nlohmann::json& actual, const nlohmann::json& expected) {
  return nlohmann::json::diff(expected, actual).dump();
}

nlohmann::json LastSnapshot(const TableGame& game) {
  const std::vector<Move>& moves = game.handler().moves;
  if (moves.empty()) {
    return nullptr;
  }
  const Move& last = moves.back();
  const auto names = [](const auto& piles) {
    std::vector<Pile> read;
    for (const CardCodes& pile : piles) {
      read.push_back(pile.Names());
    }
    return read;
  };
  std::vector<std::vector<bool>> faceUp;
  for (const FaceUpFlags& flags : last.faceUp) {
    faceUp.emplace_back();
    for (std::size_t flag = 0; flag < flags.size(); ++flag) {
      faceUp.back().push_back(flags[flag]);
    }
  }
  const std::vector<std::int32_t> topValues(last.topValues.begin(), last.topValues.end());
  return {{"deck", last.deckCards.Names()}, {"waste", last.onDisplay.Names()}, {"tops", names(last.tops)},
          {"bottoms", names(last.bottoms)},  {"faceUp", faceUp},              {"topValues", topValues},
          {"deckLocation", last.deckLocation}, {"discardPile", last.discardPile.Names()}};
}

struct DropCase {
  const char* name;
  // Played the same way in both games first.
  const char* setup;
  const char* taps;
  const char* drag;
};

class LegalDrop : public ::testing::TestWithParam<DropCase> {};

TEST_P(LegalDrop, MovesAsTheTapsDoWithTheSamePilesSnapshotAndSound) {
  TableGame tapped({.deck = DragDeck()});
  TableGame dragged({.deck = DragDeck()});
  for (TableGame* game : {&tapped, &dragged}) {
    game->FinishDeal();
    ASSERT_TRUE(game->RunScript(GetParam().setup));
    game->Settle();
  }
  const nlohmann::json before = Outcome(tapped);
  ASSERT_TRUE(tapped.RunScript(GetParam().taps));
  ASSERT_TRUE(dragged.RunScript(GetParam().drag));
  tapped.Settle();
  dragged.Settle();
  EXPECT_NE(Outcome(tapped), before) << "the taps made no move";
  EXPECT_EQ(Outcome(dragged), Outcome(tapped)) << Differences(Outcome(dragged), Outcome(tapped));
  EXPECT_EQ(LastSnapshot(dragged), LastSnapshot(tapped));
  EXPECT_TRUE(EveryCardLiesWhereItsPileLaysIt(dragged));
}

INSTANTIATE_TEST_SUITE_P(
    Targets, LegalDrop,
    ::testing::Values(DropCase{"OntoAColumnCard", "", "tap-card H5\ntap-card S6", "drag-card-to H5 S6"},
                      DropCase{"OntoAnEmptyFoundation", "", "tap-card CA\ntap-object Foundation2",
                               "drag-card-to CA Foundation2"},
                      DropCase{"AKingOntoAnEmptyColumn", "tap-card S6\ntap-card D7",
                               "tap-card HK\ntap-object Column0", "drag-card-to HK Column0"},
                      DropCase{"ARunOntoAColumnCard", "tap-card H5\ntap-card S6", "tap-card S6\ntap-card D7",
                               "drag-card-to S6 D7"}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedDrop {
  const char* name;
  const char* setup;
  const char* drag;
  const char* card;
};

class IllegalDrop : public ::testing::TestWithParam<RefusedDrop> {};

TEST_P(IllegalDrop, ReturnsTheCardsToTheirExactPlacesAndKeepsTheSelection) {
  TableGame game({.deck = DragDeck()});
  game.FinishDeal();
  ASSERT_TRUE(game.RunScript(GetParam().setup));
  game.Settle();
  nlohmann::json before = Outcome(game);
  const Vector3 positionBefore = game.PositionOf(GetParam().card);
  ASSERT_TRUE(game.RunScript(GetParam().drag));
  game.Settle();
  before["selection"] = GetParam().card;
  EXPECT_EQ(Outcome(game), before) << Differences(Outcome(game), before);
  EXPECT_EQ(game.PositionOf(GetParam().card), positionBefore) << "the dragged card lands exactly";
}

INSTANTIATE_TEST_SUITE_P(
    Targets, IllegalDrop,
    ::testing::Values(RefusedDrop{"OntoTheTable", "", "drag-card H5 0 -5", "H5"},
                      RefusedDrop{"OntoACardThatDoesNotTakeIt", "", "drag-card-to H5 D7", "H5"},
                      RefusedDrop{"ANonAceOntoAnEmptyFoundation", "", "drag-card-to H5 Foundation1", "H5"},
                      RefusedDrop{"OntoTheStock", "", "drag-card-to H5 StockButton", "H5"},
                      RefusedDrop{"ARunOntoAKing", "tap-card H5\ntap-card S6", "drag-card-to S6 HK", "S6"}),
    [](const auto& info) { return std::string(info.param.name); });

platform::ScreenPoint ScreenPointOf(const TableGame& game, Vector3 world) {
  return game.engine().camera().WorldToScreenPoint(world);
}

TEST(CardDrag, TheCardAndTheCardsOnItFollowTheFingerInFrontOnceItHasMovedFarEnough) {
  TableGame game({.deck = DragDeck()});
  game.FinishDeal();
  ASSERT_TRUE(game.RunScript("tap-card H5\ntap-card S6"));
  game.Settle();
  const Vector3 six = game.PositionOf("S6");
  const Vector3 five = game.PositionOf("H5");
  // The six's strip above the five.
  const Vector3 grabbed = six + Vector3{0, 0.9F, 0};
  platform::Input& input = game.engine().input();
  input.FingerDown(ScreenPointOf(game, grabbed));
  game.RunFrames(1);
  ASSERT_EQ(game.SelectionName(), "S6");
  input.FingerMoved(ScreenPointOf(game, grabbed + Vector3{0.1F, 0, 0}));
  game.RunFrames(1);
  EXPECT_EQ(game.PositionOf("S6"), six) << "a finger that hardly moves leaves the card a tap's";

  const Vector3 pulled{2, -3, 0};
  input.FingerMoved(ScreenPointOf(game, grabbed + pulled));
  game.RunFrames(1);
  const Vector3 at = game.PositionOf("S6");
  EXPECT_NEAR(at.x, six.x + pulled.x, 1e-3);
  EXPECT_NEAR(at.y, six.y + pulled.y, 1e-3);
  EXPECT_LT(at.z, six.z - 2);
  const Vector3 offset = game.PositionOf("H5") - at;
  const Vector3 lyingAt = five - six;
  EXPECT_NEAR(offset.x, lyingAt.x, 1e-4);
  EXPECT_NEAR(offset.y, lyingAt.y, 1e-4);
  EXPECT_EQ(platform::OverlapPoint(game.scene(), grabbed + pulled), game.CardObject("S6"));

  input.FingerUp(ScreenPointOf(game, grabbed + pulled));
  game.Settle();
  EXPECT_EQ(game.PositionOf("S6"), six);
  const Vector3 fiveBack = game.PositionOf("H5");
  EXPECT_NEAR(fiveBack.x, five.x, 1e-4);
  EXPECT_NEAR(fiveBack.y, five.y, 1e-4);
  EXPECT_NEAR(fiveBack.z, five.z, 1e-4);
}

// A card dragged while something else (the end of auto-complete, an undo) clears the selection
// is no longer the player's to move: it goes back, wherever it is let go.
TEST(CardDrag, ACardThatLostTheSelectionMeanwhileGoesBack) {
  TableGame game({.deck = DragDeck()});
  game.FinishDeal();
  const Vector3 five = game.PositionOf("H5");
  const Vector3 grabbed = five + Vector3{0, 0.9F, 0};
  const Vector3 six = game.PositionOf("S6") + Vector3{0, 0.9F, 0};
  platform::Input& input = game.engine().input();
  input.FingerDown(ScreenPointOf(game, grabbed));
  game.RunFrames(1);
  input.FingerMoved(ScreenPointOf(game, six));
  game.RunFrames(1);
  game.handler().ClearSelection();
  input.FingerUp(ScreenPointOf(game, six));
  game.Settle();
  EXPECT_EQ(game.PositionOf("H5"), five);
  EXPECT_EQ(game.Column(0), Pile{"S6"});
  EXPECT_TRUE(game.handler().moves.empty());
}

// A drag picks the card up with a tap; a quick tap after the drop is the first of a new pair,
// never the second tap of a double tap with the drag's.
TEST(CardDrag, MakesNoDoubleTapWithTheTapThatFollowsIt) {
  TableGame game({.deck = DragDeck()});
  game.FinishDeal();
  ASSERT_TRUE(game.RunScript("drag-card CA 0 -5\ntap-card CA"));
  EXPECT_EQ(game.table().ColumnPile(2)->back(), "CA");
  EXPECT_EQ(game.SelectionName(), "CA");
  ASSERT_TRUE(game.TapCard("CA"));
  game.Settle();
  EXPECT_EQ(game.Foundation(0), Pile{"CA"}) << "the next quick tap is a double tap again";
}

TEST(CardDrag, ATouchOnACardThatItsTapDoesNotSelectDragsNothing) {
  TableGame game({.deck = DragDeck()});
  game.FinishDeal();
  ASSERT_TRUE(game.TapCard("H5"));
  ASSERT_TRUE(game.RunScript("drag-card S6 0 -5"));
  game.Settle();
  EXPECT_EQ(game.Column(0), (Pile{"S6", "H5"}));
  EXPECT_TRUE(EveryCardLiesWhereItsPileLaysIt(game));
  EXPECT_EQ(game.SelectionName(), std::nullopt);
}

TEST(CardDrag, ScriptCommandsNameWhatTheyCannotFind) {
  TableGame game({.deck = DragDeck()});
  game.FinishDeal();
  EXPECT_FALSE(game.RunScript("drag-card XX 0 0"));
  EXPECT_FALSE(game.RunScript("drag-card-to H5 Nowhere"));
}

}  // namespace
}  // namespace klondike
