/*
 * Plays the table through scripted key presses and checks where the focus ring stands, what a
 * press on it does and when keys are ignored. Small helpers build the scripts: they first drive
 * the ring to the stock, then walk it to a top-row place or a column, so a step need not know
 * where the ring was before. Most tests share one fixed layout with a face-up run, an all
 * face-down column and an empty column. Results are read from the game's dump, piles, selection
 * and move history. The last test joins the same helpers into one script that wins a whole dealt
 * game.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cards/Selectable.h"
#include "moves/UserInput.h"
#include "tests/support/DeckDesign.h"
#include "tests/support/TableGame.h"

namespace klondike {
namespace {

using nlohmann::json;

// Every key gets its own line with a closing newline, so scripts can be joined with + and further
// commands appended directly. An empty list gives an empty script, which the case without any key
// relies on.
std::string Keys(const std::vector<std::string>& keys) {
  std::string script;
  for (const std::string& key : keys) {
    script += "key " + key + "\n";
  }
  return script;
}

// A count of zero gives an empty script, so ToColumn(0) stays on the column that Down reaches.
std::string Repeated(const std::string& key, int times) { return Keys(std::vector<std::string>(times, key)); }

// Up and Left, pressed often enough, bring the ring to the stock from anywhere (the first key
// after the ring was hidden only shows it).
std::string ToStock() { return Repeated("Up", 15) + Repeated("Left", 6); }
// Places count from the stock: 0 is the stock, 1 the waste and 2 to 5 the four foundations.
std::string ToTopRowPlace(int place) { return ToStock() + Repeated("Right", place); }
// Down from the stock lands on column 0, and each Right then moves one column on, to its front
// card or, if it is empty, to its anchor. On the layout below ToColumn(2) ends on H6.
std::string ToColumn(int column) { return ToStock() + "key Down\n" + Repeated("Right", column); }

// Column 2 shows a run of three face-up cards on a face-down one, column 3 only face-down
// cards, column 1 is empty; a card lies on the waste and an ace on the first foundation.
TableLayout FocusLayout() {
  TableLayout layout;
  layout.columns[0] = {"HA"};
  layout.columns[2] = {"S9", "H8", "S7", "H6"};
  // The count runs from the deep end of the pile, whose front card is listed last: S9 is face down
  // while H8, S7 and H6 are face up.
  layout.faceDown[2] = 1;
  layout.columns[3] = {"D4", "C3"};
  layout.faceDown[3] = 2;
  layout.columns[4] = {"CK"};
  layout.columns[5] = {"DQ"};
  layout.columns[6] = {"SJ"};
  layout.foundations[0] = {"CA"};
  // The first card listed is the first drawn, so one draw puts D9 on the waste and the next D10.
  layout.stock = {"D9", "D10"};
  layout.waste = {"D5"};
  return layout;
}

struct FocusCase {
  const char* name;
  std::vector<std::string> keys;
  // The dump's focus after the keys; empty for none.
  std::string focus;
};

class FocusMovement : public ::testing::TestWithParam<FocusCase> {};

// Each case starts on a fresh table with the ring hidden, so its first key only shows the ring on
// the stock and moves nothing.
TEST_P(FocusMovement, KeysBringTheRingToThePlace) {
  TableGame game;
  game.LayOutTable(FocusLayout());
  ASSERT_TRUE(game.RunScript(Keys(GetParam().keys)));
  const json focus = game.Dump()["focus"];
  if (GetParam().focus.empty()) {
    EXPECT_TRUE(focus.is_null()) << focus;
  } else {
    EXPECT_EQ(focus, GetParam().focus);
  }
}

// For UpGoesThroughTheFaceUpCards, the first Down shows the ring, the second goes to HA in column
// 0, two Rights pass the empty column 1 to H6, and two Ups go over S7 to H8. The cases that stop
// at an edge press more keys than needed: of ten Rights one shows the ring, five reach Foundation3
// and four change nothing.
INSTANTIATE_TEST_SUITE_P(
    KeySequences, FocusMovement,
    ::testing::Values(
        FocusCase{"NoKeyShowsNoRing", {}, ""},
        FocusCase{"TheFirstKeyShowsTheRingOnTheStock", {"Right"}, "StockButton"},
        FocusCase{"RightGoesToTheWastesCard", {"Right", "Right"}, "D5"},
        FocusCase{"AFoundationOffersItsCard", {"Right", "Right", "Right"}, "CA"},
        FocusCase{"AnEmptyFoundationOffersItsAnchor", {"Right", "Right", "Right", "Right"}, "Foundation1"},
        FocusCase{"RightStopsAtTheLastFoundation", std::vector<std::string>(10, "Right"), "Foundation3"},
        FocusCase{"LeftStopsAtTheStock", {"Left", "Right", "Left", "Left"}, "StockButton"},
        FocusCase{"DownGoesToTheFrontCardOfTheColumnBelow", {"Down", "Down"}, "HA"},
        FocusCase{"AnEmptyColumnOffersItsAnchor", {"Down", "Down", "Right"}, "Column1"},
        FocusCase{"AFaceDownFrontCardIsOffered", {"Down", "Down", "Right", "Right", "Right"}, "C3"},
        FocusCase{"RightStopsAtTheLastColumn", {"Down", "Down", "Right", "Right", "Right", "Right", "Right", "Right",
                                                "Right", "Right"},
                  "SJ"},
        FocusCase{"UpGoesThroughTheFaceUpCards", {"Down", "Down", "Right", "Right", "Up", "Up"}, "H8"},
        FocusCase{"UpFromTheDeepestFaceUpCardGoesToThePlaceAbove",
                  {"Down", "Down", "Right", "Right", "Up", "Up", "Up"},
                  "D5"},
        FocusCase{"DownComesBackTowardsTheFront", {"Down", "Down", "Right", "Right", "Up", "Up", "Down"}, "S7"},
        FocusCase{"DownStopsAtTheFrontCard", {"Down", "Down", "Down", "Down"}, "HA"},
        FocusCase{"UpFromALaterColumnGoesToItsFoundation",
                  {"Down", "Down", "Right", "Right", "Right", "Right", "Right", "Up"},
                  "Foundation2"},
        FocusCase{"SidewaysInTheColumnsGoesToTheFrontCard", {"Down", "Down", "Right", "Right", "Up", "Right", "Left"},
                  "H6"}),
    [](const ::testing::TestParamInfo<FocusCase>& info) { return std::string(info.param.name); });

TEST(KeyboardPlay, EnterTapsTheFocusedCardAndAQuickSecondPressIsADoubleTap) {
  TableGame game;
  game.LayOutTable(FocusLayout());
  ASSERT_TRUE(game.RunScript(ToColumn(0) + "wait 0.4\nkey Return"));
  EXPECT_EQ(game.SelectionName(), "HA") << "a press selects as a tap does";
  ASSERT_TRUE(game.RunScript("wait 0.4\nkey Space"));
  EXPECT_EQ(game.Column(0), Pile{"HA"}) << "a second press after the double-tap time is no double tap";
  // The wait parts this pair from the Space press before it, so the two Returns count as a double
  // tap of their own. The ace goes to foundation 1 because CA already holds foundation 0.
  ASSERT_TRUE(game.RunScript("wait 0.4\nkey Return\nkey Return\nwait 0.4"));
  EXPECT_TRUE(game.Column(0).empty());
  EXPECT_EQ(game.Foundation(1), Pile{"HA"}) << "the double press sent the ace home";
  EXPECT_EQ(game.Dump()["focus"], "Column0") << "the ring stays on the place, now empty";
}

TEST(KeyboardPlay, EnterOnAFaceDownFrontCardTurnsItAndOnAnotherPlaceMovesTheSelection) {
  TableGame game;
  game.LayOutTable(FocusLayout());
  ASSERT_TRUE(game.RunScript(ToColumn(3) + "wait 0.4\nkey Return\nwait 0.4"));
  EXPECT_TRUE(game.Record("C3").faceUp);
  // The queen of diamonds onto the king of clubs: selected by one press, placed by another.
  ASSERT_TRUE(game.RunScript(ToColumn(5) + "wait 0.4\nkey Return\n" + ToColumn(4) + "wait 0.4\nkey Return\nwait 0.4"));
  EXPECT_EQ(game.Column(4), (Pile{"CK", "DQ"}));
  EXPECT_TRUE(game.Column(5).empty());
}

TEST(KeyboardPlay, DrawUndoAndNewGameKeys) {
  // No advert comes up in the new games to cover the table.
  TableGame game({.adverts = platform::AdvertAvailability::Offline});
  game.LayOutTable(FocusLayout());
  // Later counts are taken relative to this one, so the test does not depend on what laying out
  // the table leaves in the history.
  const std::size_t historyBefore = game.handler().moves.size();
  ASSERT_TRUE(game.RunScript("key D\nwait 0.4"));
  EXPECT_EQ(game.table().tripsOnDisplay.back(), "D9");
  EXPECT_EQ(game.handler().moves.size(), historyBefore + 1);
  for (const char* undo : {"U", "Backspace", "ctrl+Z"}) {
    // Each pass draws D10 over D9 and undoes it, which puts D10 back in the stock and gives the
    // next undo key the same starting position.
    ASSERT_TRUE(game.RunScript("key D\nwait 0.4"));
    ASSERT_EQ(game.handler().moves.size(), historyBefore + 2) << undo;
    ASSERT_TRUE(game.RunScript(std::string("key ") + undo + "\nwait 0.4"));
    EXPECT_EQ(game.handler().moves.size(), historyBefore + 1) << undo << " undoes";
    EXPECT_EQ(game.table().tripsOnDisplay.back(), "D9") << undo << " undoes";
  }
  for (const char* newGame : {"N", "F2"}) {
    // A draw puts the game in progress, so that the key asks before it deals.
    ASSERT_TRUE(game.RunScript("key D\nwait 0.4"));
    // A new game loads the scene again and brings another handler object, so a changed id proves
    // the reload and an equal one proves that the game went on. It is read again in each pass
    // because the pass before has replaced the handler.
    const platform::ObjectId handler = game.handler().gameObject().id();
    const std::string press = std::string("key ") + newGame + "\nframes 2\n";
    ASSERT_TRUE(game.RunScript(press));
    EXPECT_TRUE(game.IsShown("abandonPanel")) << newGame << " asks first";
    ASSERT_TRUE(game.RunScript("key Escape\nframes 2"));
    EXPECT_FALSE(game.IsShown("abandonPanel")) << "Escape answers no";
    EXPECT_EQ(game.handler().gameObject().id(), handler) << "Escape keeps the game";
    // The first press brings up the question again and the second, with the panel open, answers
    // yes.
    ASSERT_TRUE(game.RunScript(press + press));
    game.FinishDeal();
    EXPECT_NE(game.handler().gameObject().id(), handler) << newGame << " loads the scene again";
    EXPECT_TRUE(game.handler().moves.empty()) << newGame;
    EXPECT_EQ(game.table().tripsOnDisplay, Pile{}) << newGame;
  }
}

TEST(KeyboardPlay, ATouchHidesTheRingAndTheNextKeyShowsItWhereItWas) {
  TableGame game;
  game.LayOutTable(FocusLayout());
  ASSERT_TRUE(game.RunScript(ToColumn(2)));
  ASSERT_EQ(game.Dump()["focus"], "H6");
  ASSERT_TRUE(game.RunScript("tap-object Table"));
  EXPECT_TRUE(game.Dump()["focus"].is_null());
  EXPECT_FALSE(game.IsShown("focusRing"));
  // Up would go from H6 to S7 if it moved the ring; staying on H6 shows that the key was spent on
  // showing it.
  ASSERT_TRUE(game.RunScript("key Up"));
  EXPECT_EQ(game.Dump()["focus"], "H6");
  EXPECT_TRUE(game.IsShown("focusRing"));
}

TEST(KeyboardPlay, TheRingIsDrawnInFrontOfTheFocusedCard) {
  TableGame game;
  game.LayOutTable(FocusLayout());
  // Two Ups from H6 focus H8, which lies under S7 and H6. A smaller z is nearer to the viewer, so
  // the ring has to be below the z of H6, not just that of H8.
  ASSERT_TRUE(game.RunScript(ToColumn(2) + "key Up\nkey Up"));
  const platform::Vector3 ring = game.PositionOf("focusRing");
  const platform::Vector3 card = game.PositionOf("H8");
  EXPECT_FLOAT_EQ(ring.x, card.x);
  EXPECT_FLOAT_EQ(ring.y, card.y);
  EXPECT_LT(ring.z, game.PositionOf("H6").z) << "nearer than the cards lying on the focused one";
}

struct IgnoredKeysCase {
  const char* name;
  // What covers the table before the keys.
  std::string before;
};

class KeysIgnored : public ::testing::TestWithParam<IgnoredKeysCase> {};

TEST_P(KeysIgnored, KeysLeaveTheTableAlone) {
  TableGame game;
  game.LayOutTable(FocusLayout());
  ASSERT_TRUE(game.RunScript(GetParam().before));
  // Counted after the covering panel is up, so that only the keys below could change it.
  const std::size_t history = game.handler().moves.size();
  // On an uncovered table the first three keys would show the ring, move it to HA and select that
  // card; D and U try a draw and an undo.
  ASSERT_TRUE(game.RunScript("key Down\nkey Down\nkey Return\nkey D\nkey U\nwait 0.4"));
  EXPECT_TRUE(game.Dump()["focus"].is_null());
  EXPECT_EQ(game.SelectionName(), std::nullopt);
  EXPECT_EQ(game.handler().moves.size(), history);
  EXPECT_EQ(game.table().tripsOnDisplay, Pile{"D5"});
}

INSTANTIATE_TEST_SUITE_P(
    Covered, KeysIgnored,
    ::testing::Values(IgnoredKeysCase{"WhileTheMenuIsOpen", "press menu"},
                      IgnoredKeysCase{"WhileTheScorePanelIsOpen", "press menu\npress score"},
                      IgnoredKeysCase{"WhileAnAdvertShows", "wait 1\npress hint\nframes 2"}),
    [](const ::testing::TestParamInfo<IgnoredKeysCase>& info) { return std::string(info.param.name); });

TEST(KeyboardPlay, KeysDoNothingBeforeTheConsent) {
  TableGame game({.deck = DeckDealing({{{"CA"}, {}, {}, {}, {}, {}, {}}}, {"H9"}), .consent = Consent::NotGiven});
  ASSERT_TRUE(game.RunScript("wait 1\nkey Right\nkey D\nkey Return\nwait 0.4"));
  const json state = game.Dump();
  EXPECT_TRUE(state["focus"].is_null());
  EXPECT_EQ(state["consent"], false);
  ASSERT_TRUE(game.GiveConsent());
  game.FinishDeal();
  // Checked after the deal, so a draw that was merely held back until the consent would show up
  // here too, with H9 on the waste.
  EXPECT_EQ(game.table().tripsOnDisplay, Pile{}) << "no key drew a card meanwhile";
}

// Each column holds a run of one suit, its ace in front; the stock gives the rest of each suit
// in order, after the columns are played out.
Pile SuitRunsDeck() {
  // Front cards are listed last. The 28 column cards leave hearts at H6, spades at S4, clubs at
  // C10 and diamonds at D8, so the 24 stock cards can go home in the order they are drawn,
  // starting with H7, S5, CJ and D9 for their suits.
  return DeckDealing({{{"H6"},
                       {"D8", "D7"},
                       {"C10", "C9", "C8"},
                       {"S4", "S3", "S2", "SA"},
                       {"H5", "H4", "H3", "H2", "HA"},
                       {"D6", "D5", "D4", "D3", "D2", "DA"},
                       {"C7", "C6", "C5", "C4", "C3", "C2", "CA"}}},
                     {"H7", "H8", "H9", "H10", "HJ", "HQ", "HK", "S5", "S6", "S7", "S8", "S9",
                      "S10", "SJ", "SQ", "SK", "CJ", "CQ", "CK", "D9", "D10", "DJ", "DQ", "DK"});
}

// Sends a column's cards home one by one: a double press on the front card, then a press that
// turns over the next.
std::string PlayColumnHome(int column, int cards) {
  std::string script = ToColumn(column) + "wait 0.4\n";
  for (int card = 0; card < cards; ++card) {
    // The front card is already face up after the deal, so only the cards behind it need a turning
    // press. Three cards take three double presses with two turns between them. The waits keep a
    // turning press from pairing with a double press.
    if (card > 0) {
      script += "key Return\nwait 0.4\n";
    }
    script += "key Return\nkey Return\nwait 0.4\n";
  }
  return script;
}

TEST(KeyboardPlay, AWholeGameIsWonByKeysAlone) {
  TableGame game({.deck = SuitRunsDeck()});
  game.FinishDeal();
  // The order matters within a suit: column 6 brings clubs up to C7 before column 2 adds C8 to
  // C10, column 5 goes before column 1 for diamonds, and column 4 before column 0 for hearts.
  // Column 3 holds all the dealt spades and could go anywhere.
  std::string script = PlayColumnHome(6, 7) + PlayColumnHome(2, 3) + PlayColumnHome(5, 6) + PlayColumnHome(1, 2) +
                       PlayColumnHome(4, 5) + PlayColumnHome(0, 1) + PlayColumnHome(3, 4);
  // The ring is left on the waste for the whole loop: D draws without moving it, so the double
  // Return acts on the card just drawn.
  script += ToTopRowPlace(1);
  for (int draw = 0; draw < 24; ++draw) {
    script += "key D\nwait 0.4\nkey Return\nkey Return\nwait 0.4\n";
  }
  ASSERT_TRUE(game.RunScript(script + "wait 1"));
  const json state = game.Dump();
  for (int foundation = 0; foundation < 4; ++foundation) {
    EXPECT_EQ(state["tops"][foundation].size(), 13U) << foundation;
  }
  EXPECT_EQ(state["shown"]["winPanel"], true);
  // One line for each D press: 24 draws go through the stock exactly once.
  EXPECT_EQ(game.CountLogLines("Clicked on Deck"), 24);
}

}  // namespace
}  // namespace klondike
