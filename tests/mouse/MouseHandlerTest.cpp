/*
 * Plays the game through the mouse handler, clicking cards and objects from scripts once the deal
 * has finished. A first click selects a card, and a click on another tries to put the selection
 * there, so each step depends on what is selected at that moment. A move takes the card's name out
 * of its old column's list and adds it to no other list. The lists are therefore checked for what
 * has left them, and the card's parent object and position for where it has landed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "cards/Selectable.h"
#include "mouse/UserInput1.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "scene/Widgets.h"
#include "shell/UIButtons.h"
#include "tests/support/DeckDesign.h"
#include "tests/support/TableGame.h"

namespace klondike {
namespace {

using platform::Vector3;

// Column 0 is the club ace alone; column 1 ends with the spade six, column 2 with the heart
// five, column 3 with the diamond ace, column 4 with the heart king, column 5 with the club
// five and column 6 with the diamond five. The stock's first three cards are the nines.
Pile MouseDeck() {
  // S6 is one rank above the three fives, so it takes H5 or D5 and refuses C5 for its colour. HK
  // needs an empty column, which column 0 becomes when its lone CA leaves.
  return DeckDealing({{{"CA"}, {"S6"}, {"H5"}, {"DA"}, {"HK"}, {"C5"}, {"D5"}}}, {"S9", "D9", "C9"});
}

GameSetup MouseGame(std::int32_t drawMode = 1) {
  return {.deck = MouseDeck(), .drawMode = drawMode, .input = InputHandler::Mouse};
}

::testing::AssertionResult Click(TableGame& game, const std::string& card) {
  return game.RunScript("click-card " + card);
}

::testing::AssertionResult DoubleClick(TableGame& game, const std::string& card) {
  // Earlier moves are settled first, and both clicks then run in one script with no wait between
  // them, which keeps them inside the double-click window. Click does not settle, so tests add
  // Settle where they need it.
  game.Settle();
  return game.RunScript("click-card " + card + "\nclick-card " + card);
}

// A card without an object and an object without a parent both give "none", so a failed check
// prints a readable name instead of reading through a null pointer.
std::string ParentOf(const TableGame& game, const std::string& card) {
  const platform::GameObject* object = game.CardObject(card);
  return object != nullptr && object->parent() != nullptr ? object->parent()->name() : "none";
}

void ExpectAt(const TableGame& game, const std::string& card, Vector3 expected) {
  const Vector3 at = game.PositionOf(card);
  EXPECT_FLOAT_EQ(at.x, expected.x) << card;
  EXPECT_FLOAT_EQ(at.y, expected.y) << card;
  EXPECT_FLOAT_EQ(at.z, expected.z) << card;
}

std::ptrdiff_t PlayedClip(const TableGame& game, const std::string& clip) {
  const auto& clips = game.engine().playedClips().entries();
  return std::count(clips.begin(), clips.end(), clip);
}

struct ClickGap {
  double seconds;
  bool sendsTheAceHome;
};

class SecondClickOnTheSelectedAce : public ::testing::TestWithParam<ClickGap> {};

TEST_P(SecondClickOnTheSelectedAce, SendsItToAFoundationOnlyWithinTheDoubleClickWindow) {
  TableGame game(MouseGame());
  game.FinishDeal();
  game.Settle();
  // The deal's own sounds are already in this count, so the ace's move was silent if the count has
  // not grown by the end.
  const std::size_t shuffleSounds = game.engine().playedClips().added();
  ASSERT_TRUE(game.RunScript("click-card CA\nwait " + std::to_string(GetParam().seconds) + "\nclick-card CA"));
  // With the slow pair the second click leaves the ace selected in its column, and the checks
  // below, which are for the quick pair, do not apply.
  if (!GetParam().sendsTheAceHome) {
    EXPECT_EQ(ParentOf(game, "CA"), "Column0");
    EXPECT_EQ(game.SelectionName(), "CA");
    EXPECT_EQ(game.CountLogLines("Double Click"), 0);
    return;
  }
  EXPECT_EQ(game.CountLogLines("Double Click"), 1);
  EXPECT_EQ(ParentOf(game, "CA"), "Foundation0");
  ExpectAt(game, "CA", game.PositionOf("Foundation0") + Vector3{0, 0, -0.01F});
  EXPECT_EQ(game.FoundationAnchor(0).value, 1);
  EXPECT_EQ(game.FoundationAnchor(0).suit, "C");
  EXPECT_TRUE(game.Record("CA").top);
  EXPECT_EQ(game.Record("CA").row, 0);
  EXPECT_EQ(game.SelectionName(), std::nullopt);
  // Only the ace's own name leaves its column; no foundation list, sound or history records it.
  EXPECT_TRUE(game.Column(0).empty());
  EXPECT_TRUE(game.Foundation(0).empty());
  EXPECT_EQ(game.engine().playedClips().added(), shuffleSounds);
  EXPECT_EQ(game.Dump()["history"], 0);
}

INSTANTIATE_TEST_SUITE_P(Gaps, SecondClickOnTheSelectedAce,
                         ::testing::Values(ClickGap{0.2, true}, ClickGap{0.4, false}),
                         [](const auto& info) { return info.param.sendsTheAceHome ? "Quick" : "Slow"; });

TEST(MouseHandler, AcesGoToTheFirstEmptyFoundationAndAnAceMovedOnEmptiesItsOldAnchor) {
  TableGame game(MouseGame());
  game.FinishDeal();
  ASSERT_TRUE(DoubleClick(game, "CA"));
  ASSERT_TRUE(DoubleClick(game, "DA"));
  EXPECT_EQ(ParentOf(game, "CA"), "Foundation0");
  EXPECT_EQ(ParentOf(game, "DA"), "Foundation1");

  // CA itself still holds foundation 0 and DA holds foundation 1 when the search runs, so the
  // first empty one is 2. Leaving must reset anchor 0 to value 0 and no suit, and row becomes the
  // new foundation's number, 2.
  ASSERT_TRUE(DoubleClick(game, "CA"));
  EXPECT_EQ(ParentOf(game, "CA"), "Foundation2");
  EXPECT_EQ(game.FoundationAnchor(0).value, 0);
  EXPECT_EQ(game.FoundationAnchor(0).suit, std::nullopt);
  EXPECT_EQ(game.FoundationAnchor(2).value, 1);
  EXPECT_EQ(game.FoundationAnchor(2).suit, "C");
  EXPECT_EQ(game.Record("CA").row, 2);
}

TEST(MouseHandler, AKingLandsOnAnEmptyColumnsAnchorALittleNearer) {
  TableGame game(MouseGame());
  game.FinishDeal();
  ASSERT_TRUE(DoubleClick(game, "CA"));
  game.Settle();
  const Pile kingsColumn = game.Column(4);
  ASSERT_TRUE(game.RunScript("click-card HK\nclick-object Column0"));
  EXPECT_EQ(game.CountLogLines("Clicked on Bottom"), 1);
  EXPECT_EQ(ParentOf(game, "HK"), "Column0");
  ExpectAt(game, "HK", game.PositionOf("Column0") + Vector3{0, 0, -0.01F});
  EXPECT_EQ(game.Record("HK").row, 0);
  EXPECT_TRUE(game.Column(0).empty()) << "the destination's list gets nothing";
  EXPECT_EQ(game.Column(4), Pile(kingsColumn.begin(), kingsColumn.end() - 1));
}

TEST(MouseHandler, ACardOnAColumnCardLandsLowerAndNearerAndOnlyItsNameLeavesItsColumn) {
  TableGame game(MouseGame());
  game.FinishDeal();
  const Pile fivesColumn = game.Column(2);
  const Pile sixesColumn = game.Column(1);
  ASSERT_TRUE(Click(game, "H5"));
  ASSERT_TRUE(Click(game, "S6"));
  EXPECT_EQ(game.CountLogLines("Stackable"), 1);
  EXPECT_EQ(ParentOf(game, "H5"), "S6");
  ExpectAt(game, "H5", game.PositionOf("S6") + Vector3{0, -0.3F, -0.01F});
  // The row follows the destination: H5 came from column 2 and now counts as lying in column 1.
  EXPECT_EQ(game.Record("H5").row, 1);
  EXPECT_EQ(game.Column(2), Pile(fivesColumn.begin(), fivesColumn.end() - 1));
  EXPECT_EQ(game.Column(1), sixesColumn);
  EXPECT_EQ(game.SelectionName(), std::nullopt);
  EXPECT_EQ(PlayedClip(game, "cardStack"), 0);
}

TEST(MouseHandler, ACardGoesOnWithTheCardsLyingOnIt) {
  // H5 goes onto S6 and becomes its child, so moving S6 onto D7 takes H5 along without a move of
  // its own. S6 was the only name in column 0 and H5 was never added there, so that list ends
  // empty.
  TableGame game({.deck = DeckDealing({{{"S6"}, {"H5"}, {"D7"}, {}, {}, {}, {}}}), .input = InputHandler::Mouse});
  game.FinishDeal();
  ASSERT_TRUE(Click(game, "H5"));
  ASSERT_TRUE(Click(game, "S6"));
  ASSERT_TRUE(Click(game, "S6"));
  ASSERT_TRUE(Click(game, "D7"));
  EXPECT_EQ(ParentOf(game, "S6"), "D7");
  ExpectAt(game, "S6", game.PositionOf("D7") + Vector3{0, -0.3F, -0.01F});
  ExpectAt(game, "H5", game.PositionOf("S6") + Vector3{0, -0.3F, -0.01F});
  EXPECT_TRUE(game.Column(0).empty());
  EXPECT_EQ(game.Column(2).back(), "D7");
}

TEST(MouseHandler, ACardOfTheSameColourIsNotStackableAndTheTargetBecomesTheSelection) {
  TableGame game(MouseGame());
  game.FinishDeal();
  ASSERT_TRUE(Click(game, "C5"));
  // Both cards are black. The refused move leaves C5 in column 5 and makes S6 the selection, ready
  // to be played by the next click.
  ASSERT_TRUE(Click(game, "S6"));
  EXPECT_EQ(game.CountLogLines("Not stackable"), 1);
  EXPECT_EQ(ParentOf(game, "C5"), "Column5");
  EXPECT_EQ(game.SelectionName(), "S6");
}

// Regression: the move rule did not ask whether the target had a card on it already, so a
// second five went onto the spade six beside the heart five, two cards on one card.
TEST(MouseHandler, ACardIsNotPutOnACardThatACardLiesOnAlready) {
  TableGame game(MouseGame());
  game.FinishDeal();
  ASSERT_TRUE(Click(game, "H5"));
  ASSERT_TRUE(Click(game, "S6"));
  game.Settle();
  ASSERT_TRUE(Click(game, "D5"));
  ASSERT_TRUE(Click(game, "S6"));
  // The count is still the 1 from H5's move, so the try with D5 added no such line.
  EXPECT_EQ(game.CountLogLines("Stackable"), 1);
  EXPECT_EQ(ParentOf(game, "D5"), "Column6");
  EXPECT_EQ(game.CardObject("S6")->children().size(), 1U);
  EXPECT_EQ(game.SelectionName(), "S6");
}

// Regression: a double click sent the heart three onto the heart two on its foundation, which
// had gone up with the club ace lying on it: two cards on one card.
TEST(MouseHandler, ADoubleClickPutsNoCardOnAFoundationCardThatACardLiesOn) {
  TableGame game({.deck = DeckDealing({{{"CA"}, {"H2"}, {"HA"}, {"H3"}, {}, {}, {}}}), .input = InputHandler::Mouse});
  game.FinishDeal();
  ASSERT_TRUE(DoubleClick(game, "HA"));
  game.Settle();
  // CA goes onto H2 while both are still in the columns, and only then does H2 go up to HA. H3
  // follows H2 in suit and rank, so the ace lying on H2 is what must keep it back.
  ASSERT_TRUE(Click(game, "CA"));
  ASSERT_TRUE(Click(game, "H2"));
  game.Settle();
  ASSERT_TRUE(Click(game, "H2"));
  ASSERT_TRUE(Click(game, "HA"));
  ASSERT_EQ(ParentOf(game, "H2"), "HA") << "the two goes up with the ace lying on it";

  ASSERT_TRUE(DoubleClick(game, "H3"));
  EXPECT_EQ(ParentOf(game, "H3"), "Column3");
  EXPECT_EQ(game.CardObject("H2")->children().size(), 1U);
}

TEST(MouseHandler, AClickOnACoveredWasteCardLogsThatItIsBlocked) {
  TableGame game(MouseGame(3));
  game.FinishDeal();
  ASSERT_TRUE(game.RunScript("click-object StockButton"));
  game.Settle();
  EXPECT_EQ(game.CountLogLines("Clicked on deck"), 1);
  EXPECT_EQ(game.Dump()["history"], 0);
  // The names are read from the table, the last being the uncovered card. A click on the first
  // must select and move nothing, while the last can be selected.
  const Pile waste = game.table().tripsOnDisplay;
  ASSERT_EQ(waste.size(), 3U);
  ASSERT_TRUE(Click(game, waste.front()));
  EXPECT_EQ(game.CountLogLines(waste.front() + " is blocked by " + waste.back()), 1);
  EXPECT_EQ(game.SelectionName(), std::nullopt);
  EXPECT_EQ(game.table().tripsOnDisplay, waste);

  ASSERT_TRUE(Click(game, waste.back()));
  EXPECT_EQ(game.SelectionName(), waste.back());
}

TEST(MouseHandler, OnlyAColumnsLastFaceDownCardTurnsOver) {
  TableGame game(MouseGame());
  game.FinishDeal();
  const Pile column = game.Column(2);
  // Later cards cover the first one, so it stays face down when clicked. Once H5 has moved onto
  // S6, column[1] is the last in its column, and the click turns it without selecting it.
  ASSERT_TRUE(Click(game, column[0]));
  EXPECT_FALSE(game.Record(column[0]).faceUp);
  ASSERT_TRUE(Click(game, "H5"));
  ASSERT_TRUE(Click(game, "S6"));
  game.Settle();
  ASSERT_TRUE(Click(game, column[1]));
  EXPECT_TRUE(game.Record(column[1]).faceUp);
  EXPECT_EQ(game.SelectionName(), std::nullopt);
}

TEST(MouseHandler, SelectsTintsAndShowsTheSelectionInTheDumpAndIgnoresTheTable) {
  TableGame game(MouseGame());
  game.FinishDeal();
  ASSERT_TRUE(Click(game, "S6"));
  ASSERT_TRUE(game.RunScript("click-object Table"));
  game.RunFrames(1);
  const nlohmann::json state = game.Dump();
  EXPECT_EQ(state["selection"], "S6");
  EXPECT_EQ(state["inputHandler"], "mouse");
  EXPECT_EQ(state["history"], 0);
  const auto& cards = state["cards"];
  const auto six = std::find_if(cards.begin(), cards.end(), [](const auto& card) { return card["name"] == "S6"; });
  // Stops the test before the next check would dereference the end iterator.
  ASSERT_NE(six, cards.end());
  EXPECT_EQ((*six)["tint"], "cyan");
  EXPECT_EQ(game.CountLogLines("Clicked on Card"), 1);
}

TEST(MouseHandler, TheOpenMenuDoesNotStopItButAClickOnAControlIsTheControls) {
  TableGame game(MouseGame());
  game.FinishDeal();
  UIButtons::UItoggled = true;
  ASSERT_TRUE(Click(game, "S6"));
  EXPECT_EQ(game.SelectionName(), "S6");

  int presses = 0;
  // The button lies over H5, so a click at the card's place goes to the control. Had it reached
  // the card, H5 would have become the selection, since S6 does not fit on a five.
  platform::GameObject& control = game.scene().CreateObject("Cover", game.PositionOf("H5"));
  AddButton(control, "cover", "Cover", {3, 3}).onClick = [&presses] { ++presses; };
  ASSERT_TRUE(Click(game, "H5"));
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(game.SelectionName(), "S6");
  EXPECT_EQ(game.CountLogLines("Clicked on Card"), 1);
}

TEST(MouseHandler, AGameWithItHasNoControlsThatNeedTheTouchHandler) {
  TableGame game(MouseGame());
  game.FinishDeal();
  EXPECT_FALSE(game.Press("undo"));
  EXPECT_FALSE(game.Press("autocomplete"));
  // A hidden object would be found here, so a null result means that the button was not made at
  // all.
  EXPECT_EQ(game.scene().FindEvenIfHidden("autoCompleteButton"), nullptr);
  // The helps are the touch handler's.
  EXPECT_EQ(game.scene().FindEvenIfHidden("HintButton"), nullptr);
  EXPECT_EQ(game.scene().FindEvenIfHidden("RevealButton"), nullptr);
  EXPECT_EQ(game.scene().FindComponent<UserInput1>(), &game.mouseHandler());
}

}  // namespace
}  // namespace klondike
