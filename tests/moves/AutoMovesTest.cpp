#include <gtest/gtest.h>

#include "cards/Selectable.h"
#include "moves/UserInput.h"
#include "platform/Scene.h"
#include "results/ScoreKeeper.h"
#include "shell/UIButtons.h"
#include "tests/support/DeckDesign.h"
#include "tests/support/TableGame.h"

namespace klondike {
namespace {

TEST(AutoMoves, ADoubleTapSendsACardOntoItsFoundation) {
  TableGame game({.deck = DeckDealing({{{"CA"}, {"C2"}, {}, {}, {}, {}, {}}})});
  game.FinishDeal();
  ASSERT_TRUE(game.DoubleTapCard("CA"));
  const std::size_t mark = game.LogSize();
  ASSERT_TRUE(game.DoubleTapCard("C2"));
  EXPECT_EQ(game.Foundation(0), (Pile{"CA", "C2"}));
  EXPECT_EQ(game.LogSince(mark), (std::vector<std::string>{"Clicked on CardC2", "Clicked on CardC2", "working", "CA"}));
}

TEST(AutoMoves, AnAceFromAnyPileGoesToTheLowestEmptyFoundation) {
  TableGame game({.deck = DeckDealing({{{"CA"}, {"DA"}, {}, {}, {}, {}, {}}}, {"HA"})});
  game.FinishDeal();
  ASSERT_TRUE(game.DoubleTapCard("CA"));
  ASSERT_TRUE(game.TapStock());
  ASSERT_TRUE(game.DoubleTapCard("HA"));
  ASSERT_TRUE(game.DoubleTapCard("DA"));
  EXPECT_EQ(game.Foundation(0), Pile{"CA"});
  EXPECT_EQ(game.Foundation(1), Pile{"HA"});
  EXPECT_EQ(game.Foundation(2), Pile{"DA"});
}

TEST(AutoMoves, ACardWithCardsOnItGoesWithThemToAColumnNotToItsFoundation) {
  TableGame game({.deck = DeckDealing({{{"DA"}, {"D2"}, {"CA"}, {"S3"}, {}, {}, {}}})});
  game.FinishDeal();
  ASSERT_TRUE(game.DoubleTapCard("DA"));
  ASSERT_TRUE(game.RunScript("wait 0.4\ntap-card CA\ntap-card D2"));
  ASSERT_TRUE(game.DoubleTapCard("D2"));
  EXPECT_EQ(game.Foundation(0), Pile{"DA"});
  EXPECT_EQ(std::vector<std::string>(game.Column(3).end() - 3, game.Column(3).end()), (Pile{"S3", "D2", "CA"}));
}

struct KingCase {
  std::string description;
  Pile deck;
  std::string preparation;
  // The column the king ends in.
  int column;
};

class DoubleTapOnAKing : public ::testing::TestWithParam<KingCase> {};

TEST_P(DoubleTapOnAKing, TakesItToTheFirstEmptyColumnUnlessItHeadsItsColumn) {
  TableGame game({.deck = GetParam().deck});
  game.FinishDeal();
  ASSERT_TRUE(game.RunScript(GetParam().preparation));
  ASSERT_TRUE(game.DoubleTapCard("SK"));
  EXPECT_EQ(game.Column(GetParam().column).back(), "SK");
}

INSTANTIATE_TEST_SUITE_P(
    Places, DoubleTapOnAKing,
    ::testing::Values(
        KingCase{"CardsUnderIt", DeckDealing({{{"CA"}, {}, {}, {"SK"}, {}, {}, {}}}),
                 "tap-card CA\ntap-card CA\nwait 0.4", 0},
        KingCase{"OnTheWaste", DeckDealing({{{"CA"}, {}, {}, {}, {}, {}, {}}}, {"SK"}),
                 "tap-card CA\ntap-card CA\nwait 0.4\ntap-object StockButton\nwait 0.4", 0}),
    [](const auto& info) { return info.param.description; });

TEST(AutoMoves, AKingHeadingItsColumnStaysSelectedWhenAnotherColumnIsEmpty) {
  TableGame game({.deck = DeckDealing({{{"SK"}, {"C2", "CA"}, {}, {}, {}, {}, {}}})});
  game.FinishDeal();
  ASSERT_TRUE(game.RunScript("tap-card CA\ntap-card CA\nwait 0.4\ntap-card C2\nwait 0.4\ntap-card C2\ntap-card C2"));
  ASSERT_TRUE(game.Column(1).empty());
  ASSERT_TRUE(game.DoubleTapCard("SK"));
  EXPECT_TRUE(game.Column(1).empty());
  EXPECT_EQ(game.SelectionName(), "SK");
}

// The foundation card's row was compared with column numbers, so a card of foundation 3 was
// never sent to column 3.
TEST(AutoMoves, AFoundationCardGoesDownToTheColumnOfItsOwnNumber) {
  TableGame game({.deck = DeckDealing({{{"CA"}, {"DA"}, {"HA"}, {"H2", "SA"}, {}, {}, {}}})});
  game.FinishDeal();
  for (const char* ace : {"CA", "DA", "HA", "SA"}) {
    ASSERT_TRUE(game.DoubleTapCard(ace));
  }
  ASSERT_EQ(game.Foundation(3), Pile{"SA"});
  ASSERT_TRUE(game.RunScript("wait 0.4\ntap-card H2"));
  ASSERT_TRUE(game.DoubleTapCard("SA"));
  EXPECT_EQ(game.Column(3).back(), "SA");
  EXPECT_EQ(game.FoundationAnchor(3).value, 0);
  EXPECT_EQ(game.FoundationAnchor(3).suit, "S");
  EXPECT_EQ(game.CountLogLines("removing top card "), 1);
}

// An ace back in play leaves its foundation with its suit and value 0; a double tap on that ace
// on another foundation had the foundation search go for a card named H0, which does not exist.
TEST(AutoMoves, AFoundationThatLostItsAceTakesNothing) {
  TableGame game({.deck = DeckDealing({{{"HA"}, {"S2"}, {}, {}, {}, {}, {}}})});
  game.FinishDeal();
  ASSERT_TRUE(game.DoubleTapCard("HA"));
  ASSERT_TRUE(game.RunScript("wait 0.4\ntap-card HA\ntap-card S2\nwait 0.4\ntap-card HA\ntap-object Foundation1"));
  ASSERT_EQ(game.Foundation(1), Pile{"HA"});
  ASSERT_EQ(game.FoundationAnchor(0).suit, "H");
  ASSERT_TRUE(game.DoubleTapCard("HA"));
  EXPECT_EQ(game.Column(1).back(), "HA");
  EXPECT_TRUE(game.Foundation(0).empty());
}

// A king on a foundation was refused an empty column whenever the column numbered like its
// foundation held a single card.
TEST(AutoMoves, AKingOnAFoundationGoesToAnEmptyColumn) {
  TableGame game;
  TableLayout layout;
  layout.foundations[0] = {"CA", "C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9", "C10", "CJ", "CQ", "CK"};
  layout.columns[0] = {"DQ"};
  game.LayOutTable(layout);
  ASSERT_TRUE(game.DoubleTapCard("CK"));
  EXPECT_EQ(game.Column(1), Pile{"CK"});
  EXPECT_EQ(game.FoundationAnchor(0).value, 12);
}

// Cards that leave the table to the foundations one after another, column by column, with the
// stock played out first: every face-down card is turned over before the auto-complete button
// is offered, and seven cards are left for it.
class AutoCompleteGame : public ::testing::Test {
 protected:
  static Pile Deck() {
    return DeckDealing({{{"CK"},
                         {"CQ", "CA"},
                         {"CJ", "C3", "C2"},
                         {"DQ", "C6", "C5", "C4"},
                         {"DK", "C10", "C9", "C8", "C7"},
                         {"SQ", "D5", "D4", "D3", "D2", "DA"},
                         {"SK", "DJ", "D10", "D9", "D8", "D7", "D6"}}},
                       {"HA", "H2", "H3", "H4", "H5", "H6", "H7", "H8", "H9", "H10", "HJ", "HQ", "HK", "SA", "S2", "S3",
                        "S4", "S5", "S6", "S7", "S8", "S9", "S10", "SJ"});
  }

  // Plays the stock and then each column down to its deepest card, turning the cards over.
  void PlayOutAllButTheDeepestCards() {
    game.FinishDeal();
    while (!game.table().deck.empty()) {
      ASSERT_TRUE(game.TapStock());
      ASSERT_TRUE(game.DoubleTapCard(game.table().tripsOnDisplay.back()));
    }
    for (int column = 1; column < 7; ++column) {
      while (game.Column(column).size() > 1) {
        ASSERT_TRUE(game.DoubleTapCard(game.Column(column).back()));
        game.Settle();
        ASSERT_TRUE(game.TapCard(game.Column(column).back()));
      }
    }
    game.Settle();
  }

  TableGame game{{.deck = Deck()}};
};

TEST_F(AutoCompleteGame, TheButtonIsOfferedAtTheFirstMoveOnceEveryCardIsFaceUp) {
  PlayOutAllButTheDeepestCards();
  ASSERT_TRUE(game.table().deck.empty());
  ASSERT_TRUE(game.table().tripsOnDisplay.empty());
  EXPECT_FALSE(game.IsShown("autoCompleteButton"));

  ASSERT_TRUE(game.DoubleTapCard("CJ"));
  EXPECT_TRUE(game.IsShown("autoCompleteButton"));
}

TEST_F(AutoCompleteGame, TheTaskPlaysTheTableToAWinACardAtATime) {
  PlayOutAllButTheDeepestCards();
  ASSERT_TRUE(game.DoubleTapCard("CJ"));
  std::vector<double> moveTimes;
  std::size_t onFoundations = 0;
  game.AfterEveryFrame([&] {
    std::size_t count = 0;
    for (int foundation = 0; foundation < 4; ++foundation) {
      count += game.Foundation(foundation).size();
    }
    if (count != onFoundations) {
      onFoundations = count;
      moveTimes.push_back(game.engine().clock().time());
    }
  });
  ASSERT_TRUE(game.Press("autocomplete"));
  game.engine().scene().FindComponent<UIButtons>()->AutoComplete();
  EXPECT_FALSE(game.IsShown("autoCompleteButton"));
  EXPECT_TRUE(game.handler().autoCompleteHasStarted);
  game.RunSeconds(3);

  EXPECT_TRUE(ScoreKeeper::instance->hasWon());
  ASSERT_EQ(moveTimes.size(), 6U);
  for (std::size_t move = 1; move < moveTimes.size(); ++move) {
    EXPECT_GE(moveTimes[move] - moveTimes[move - 1], 0.15 - 1e-6) << "move " << move;
  }
  EXPECT_EQ(game.SelectionName(), std::nullopt);
  EXPECT_EQ(game.engine().tasks().RunningCount(), 0U) << "the win check ends with the win";
}

TEST_F(AutoCompleteGame, TheButtonIsNeverOfferedAgainOnceTheTaskHasStarted) {
  PlayOutAllButTheDeepestCards();
  ASSERT_TRUE(game.DoubleTapCard("CJ"));
  ASSERT_TRUE(game.Press("autocomplete"));
  game.RunSeconds(3);
  // The win panel covers the table and its undo control: it is put aside and the undo made by
  // the handler itself, to come back to a position in which the button would be offered.
  game.scene().Find("winPanel")->SetActive(false);
  game.handler().Undo();
  ASSERT_EQ(game.Column(0), Pile{"CK"});
  ASSERT_TRUE(game.DoubleTapCard("CK"));
  EXPECT_FALSE(game.IsShown("autoCompleteButton"));
}

// With nothing left that fits a foundation, the task went round the columns for ever.
TEST(AutoComplete, EndsAfterAPassThatMovesNothing) {
  TableGame game({.firstLaunch = false});
  TableLayout layout;
  layout.columns[0] = {"C2", "C3"};
  layout.columns[1] = {"D5"};
  layout.columns[2] = {"S6"};
  layout.foundations[0] = {"CA"};
  game.LayOutTable(layout);
  ASSERT_TRUE(game.RunScript("tap-card D5\ntap-card S6\nwait 0.4"));
  ASSERT_TRUE(game.Press("autocomplete"));
  game.RunSeconds(1);
  EXPECT_EQ(game.engine().tasks().RunningCount(), 1U) << "only the score keeper's win check goes on";
  EXPECT_EQ(game.SelectionName(), std::nullopt);
  EXPECT_EQ(game.Column(0), (Pile{"C2", "C3"}));
  EXPECT_FALSE(game.IsShown("autoCompleteButton"));
}

}  // namespace
}  // namespace klondike
