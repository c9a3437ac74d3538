#include <gtest/gtest.h>

#include <algorithm>

#include "scene/TableLayout.h"
#include "tests/e2e/WindowedGame.h"
#include "tests/support/DeckDesign.h"

namespace klondike {
namespace {

// Column 0 ends with the six of spades, column 1 with the five of hearts (which goes on it) and
// column 2 with the ace of clubs; the stock starts with the king of diamonds.
Pile PlayableDeck() {
  return DeckDealing({{{"S6"}, {"D2", "H5"}, {"D3", "D4", "CA"}, {}, {}, {}, {}}}, {"DK"});
}

platform::Vector3 LastCardOfColumn(int column, int cards) {
  return {layout::ColumnX(column), layout::kColumnsY - 0.33F * static_cast<float>(cards - 1), 0};
}

// The table as the player sees it and undo needs it, the cards sorted by name.
nlohmann::json TableOf(const nlohmann::json& dump) {
  nlohmann::json table;
  for (const char* key : {"deck", "tripsOnDisplay", "deckTrips", "deckLocation", "bottoms", "tops", "topAnchors",
                          "deckImageShown", "history"}) {
    table[key] = dump[key];
  }
  std::vector<nlohmann::json> cards(dump["cards"].begin(), dump["cards"].end());
  std::sort(cards.begin(), cards.end(),
            [](const nlohmann::json& first, const nlohmann::json& second) { return first["name"] < second["name"]; });
  table["cards"] = cards;
  return table;
}

class WindowedResumeTest : public WindowedTest {};

// A few moves, the window closed, the game started again: the same table, and its history.
TEST_F(WindowedResumeTest, TheTableComesBackAsItWasLeftWhenTheWindowIsClosed) {
  WindowedGame first(display_, PlayableDeck());
  ASSERT_TRUE(first.WaitUntilDealt()) << first.Log();
  first.ClickWorldPoint({layout::ColumnX(0), layout::kTopRowY, 0});
  first.Pause(0.4);
  first.ClickWorldPoint(LastCardOfColumn(1, 2));
  first.Pause(0.4);
  first.ClickWorldPoint(LastCardOfColumn(0, 1));
  first.Pause(0.4);
  first.ClickWorldPoint(LastCardOfColumn(2, 3), 2);
  first.Pause(0.4);
  ASSERT_EQ(first.End(), 0) << first.Log();
  const nlohmann::json left = TableOf(first.Dump());
  ASSERT_EQ(left["history"], 3) << first.Log();

  // Another deck on the command line: only the saved game can bring the table back.
  WindowedGame again(display_, GenerateDeck(), Terminal::Verbose, StartingRecord::WithConsent, {"--resume"},
                     first.DataDirectory());
  ASSERT_TRUE(again.WaitUntilDealt()) << again.Log();
  ASSERT_EQ(again.End(), 0) << again.Log();
  EXPECT_NE(again.Log().find("Resumed the saved game"), std::string::npos) << again.Log();
  const nlohmann::json back = TableOf(again.Dump());
  for (const auto& [key, value] : left.items()) {
    EXPECT_EQ(back[key], value) << "the resumed table's " << key;
  }
}

}  // namespace
}  // namespace klondike
