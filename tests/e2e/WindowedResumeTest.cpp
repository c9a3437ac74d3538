#include <gtest/gtest.h>

#include <algorithm>

#include "scene/TableLayout.h"
#include "tests/e2e/WindowedGame.h"
#include "tests/support/DeckDesign.h"
#include "tests/support/DumpFields.h"

namespace klondike {
namespace {

// The table as the player sees it and undo needs it, the cards sorted by name.
nlohmann::json TableOf(const nlohmann::json& dump) {
  return FieldsWithCardsByName(dump, {"deck", "tripsOnDisplay", "deckTrips", "deckLocation", "bottoms", "tops",
                                      "topAnchors", "deckImageShown", "history"});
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
