/*
 * Plays the real program in a window with mouse drags and clicks, then judges the table by the
 * dump it leaves. Each test waits for the deal before it touches a card, and ends the game before
 * reading the dump, so the state is the final one. Card positions come from LastCardOfColumn,
 * which must be told how many cards the column holds at that moment.
 */
#include <gtest/gtest.h>

#include "scene/TableLayout.h"
#include "tests/e2e/WindowedGame.h"
#include "tests/support/DeckDesign.h"

namespace klondike {
namespace {

// Column 0 is the spade six alone, column 1 ends with the heart five (which goes on it) and
// column 2 with the club ace.
Pile DragDeck() { return DeckDealing({{{"S6"}, {"D2", "H5"}, {"D3", "D4", "CA"}, {}, {}, {}, {}}}); }

// A card that the dump does not list comes back as JSON null.
nlohmann::json CardIn(const nlohmann::json& state, const std::string& name) {
  for (const auto& card : state["cards"]) {
    if (card["name"] == name) {
      return card;
    }
  }
  return nullptr;
}

class WindowedDragTest : public WindowedTest {};

TEST_F(WindowedDragTest, ACardDraggedOntoALegalTargetMovesThere) {
  WindowedGame game(display_, DragDeck());
  ASSERT_TRUE(game.WaitUntilDealt()) << game.Log();
  // Column 1 holds two cards, so its last is the red five, dropped on the black six alone in
  // column 0.
  game.DragWorldPoint(LastCardOfColumn(1, 2), LastCardOfColumn(0, 1));
  EXPECT_EQ(game.End(), 0) << game.Log();
  const nlohmann::json state = game.Dump();
  EXPECT_EQ(state["bottoms"][0], nlohmann::json::array({"S6", "H5"}));
  EXPECT_EQ(state["bottoms"][1], nlohmann::json::array({"D2"}));
  EXPECT_EQ(CardIn(state, "H5")["parent"], "S6");
}

TEST_F(WindowedDragTest, ACardDraggedOntoAnIllegalTargetGoesBackAndStaysSelected) {
  WindowedGame game(display_, DragDeck());
  ASSERT_TRUE(game.WaitUntilDealt()) << game.Log();
  // The club ace is the third card of column 2; a five cannot go on an ace.
  game.DragWorldPoint(LastCardOfColumn(1, 2), LastCardOfColumn(2, 3));
  EXPECT_EQ(game.End(), 0) << game.Log();
  const nlohmann::json state = game.Dump();
  EXPECT_EQ(state["bottoms"][1], nlohmann::json::array({"D2", "H5"}));
  EXPECT_EQ(state["selection"], "H5");
  const nlohmann::json five = CardIn(state, "H5");
  const platform::Vector3 place = LastCardOfColumn(1, 2);
  EXPECT_NEAR(five["x"].get<double>(), place.x, 1e-4);
  EXPECT_NEAR(five["y"].get<double>(), place.y, 1e-4);
  EXPECT_EQ(five["parent"], "Column1");
}

TEST_F(WindowedDragTest, WithTheMouseHandlerADoubleClickSendsAnAceHome) {
  // The defaulted arguments are spelled out only to reach the last one, which adds the option.
  WindowedGame game(display_, DragDeck(), Terminal::Verbose, StartingRecord::WithConsent, {"--mouse"});
  ASSERT_TRUE(game.WaitUntilDealt()) << game.Log();
  game.ClickWorldPoint(LastCardOfColumn(2, 3), 2);
  EXPECT_EQ(game.End(), 0) << game.Log();
  const nlohmann::json state = game.Dump();
  EXPECT_EQ(state["inputHandler"], "mouse");
  EXPECT_EQ(CardIn(state, "CA")["parent"], "Foundation0");
  EXPECT_EQ(state["topAnchors"][0]["value"], 1);
  EXPECT_EQ(state["topAnchors"][0]["suit"], "C");
  EXPECT_NE(game.Log().find("Double Click"), std::string::npos) << game.Log();
  // The key must be absent altogether, not merely false.
  EXPECT_EQ(state["shown"].count("playACard"), 0U) << "a mouse game has no touch controls";
}

}  // namespace
}  // namespace klondike
