#include <gtest/gtest.h>

#include "cards/Selectable.h"
#include "moves/UserInput.h"
#include "platform/Scene.h"
#include "tests/support/DeckDesign.h"
#include "tests/support/TableGame.h"
#include "tests/support/TableInvariants.h"

namespace klondike {
namespace {

constexpr float kTolerance = 1e-4F;

void ExpectAt(const TableGame& game, const std::string& name, platform::Vector3 expected) {
  const platform::Vector3 at = game.PositionOf(name);
  EXPECT_NEAR(at.x, expected.x, kTolerance) << name;
  EXPECT_NEAR(at.y, expected.y, kTolerance) << name;
  EXPECT_NEAR(at.z, expected.z, kTolerance) << name;
}

void ExpectPlacedOn(const TableGame& game, const std::string& name, const std::string& target, float drop) {
  ExpectAt(game, name, game.PositionOf(target) + platform::Vector3{0, -drop, -0.03F});
  const platform::GameObject* card = game.CardObject(name);
  ASSERT_NE(card, nullptr);
  ASSERT_NE(card->parent(), nullptr);
  EXPECT_EQ(card->parent()->name(), target);
}

TEST(MoveRules, ARunOfThreeMovesOntoAnotherColumnWithItsCardsInOrder) {
  TableGame game({.deck = DeckDealing({{{}, {}, {"S9"}, {"H8"}, {"C7"}, {"D10"}, {}}})});
  game.FinishDeal();
  ASSERT_TRUE(game.RunScript("tap-card H8\ntap-card S9\nwait 0.4\ntap-card C7\ntap-card H8\nwait 0.4"));
  ASSERT_EQ(game.Column(2).size(), 5U);
  const Pile columnFiveBefore = game.Column(5);

  ASSERT_TRUE(game.RunScript("tap-card S9\ntap-card D10\nwait 0.4"));
  Pile expected = columnFiveBefore;
  expected.insert(expected.end(), {"S9", "H8", "C7"});
  EXPECT_EQ(game.Column(5), expected);
  EXPECT_EQ(game.Column(2).size(), 2U);
  for (const char* name : {"S9", "H8", "C7"}) {
    EXPECT_EQ(game.Record(name).row, 5) << name;
  }
  ExpectPlacedOn(game, "S9", "D10", 0.65F);
  ExpectPlacedOn(game, "H8", "S9", 0.65F);
  ExpectPlacedOn(game, "C7", "H8", 0.65F);
}

struct ColumnVerdict {
  std::string target;
  // Script lines run before the attempt.
  std::string preparation;
  bool moves;
  std::vector<std::string> verdictLines;
};

class HeartFiveOntoAColumnCard : public ::testing::TestWithParam<ColumnVerdict> {};

TEST_P(HeartFiveOntoAColumnCard, FollowsValueColourAndEndOfColumn) {
  TableGame game({.deck = DeckDealing({{{"H5"}, {"S6"}, {"D6"}, {"S7"}, {"C6"}, {"D5"}, {}}})});
  game.FinishDeal();
  ASSERT_TRUE(game.RunScript(GetParam().preparation));
  const std::size_t mark = game.LogSize();
  ASSERT_TRUE(game.RunScript("tap-card H5\ntap-card " + GetParam().target));
  std::vector<std::string> verdicts;
  for (const std::string& line : game.LogSince(mark)) {
    if (line == "stackable" || line == "not stackable") {
      verdicts.push_back(line);
    }
  }
  EXPECT_EQ(verdicts, GetParam().verdictLines);
  EXPECT_EQ(game.Column(0).empty(), GetParam().moves);
  EXPECT_EQ(game.SelectionName(), GetParam().moves ? std::nullopt : std::optional<std::string>(GetParam().target));
}

INSTANTIATE_TEST_SUITE_P(
    Targets, HeartFiveOntoAColumnCard,
    ::testing::Values(ColumnVerdict{"S6", "", true, {"stackable"}},
                      ColumnVerdict{"D6", "", false, {"not stackable"}},
                      ColumnVerdict{"S7", "", false, {}},
                      ColumnVerdict{"C6", "tap-card D5\ntap-card C6\nwait 0.4", false, {}}));

TEST(MoveRules, OnlyAKingGoesToAnEmptyColumnAndCoversItsAnchor) {
  TableGame game({.deck = DeckDealing({{{"CA"}, {}, {}, {"SK"}, {"C9"}, {}, {}}})});
  game.FinishDeal();
  ASSERT_TRUE(game.DoubleTapCard("CA"));
  game.Settle();
  ASSERT_TRUE(game.Column(0).empty());

  ASSERT_TRUE(game.RunScript("tap-card C9\ntap-object Column0"));
  EXPECT_TRUE(game.Column(0).empty());
  EXPECT_EQ(game.SelectionName(), "C9");
  EXPECT_EQ(game.CountLogLines("Clicked on Bottom"), 1);

  ASSERT_TRUE(game.RunScript("tap-card SK\ntap-object Column0\nwait 0.4"));
  EXPECT_EQ(game.Column(0), Pile{"SK"});
  EXPECT_EQ(game.Column(3).size(), 3U);
  EXPECT_EQ(game.Record("SK").row, 0);
  ExpectPlacedOn(game, "SK", "Column0", 0);
}

TEST(MoveRules, FoundationsTakeAnAceOnTheirAnchorThenBuildUpAndGiveBack) {
  TableGame game({.deck = DeckDealing({{{"DA"}, {"HQ"}, {"D2"}, {"S3"}, {}, {}, {}}})});
  game.FinishDeal();
  ASSERT_TRUE(game.RunScript("tap-card HQ\ntap-object Foundation1"));
  EXPECT_EQ(game.SelectionName(), "HQ");
  EXPECT_EQ(game.CountLogLines("Clicked on Top"), 1);

  ASSERT_TRUE(game.RunScript("tap-card DA\ntap-object Foundation2\nwait 0.4"));
  EXPECT_EQ(game.Foundation(2), Pile{"DA"});
  EXPECT_EQ(game.FoundationAnchor(2).value, 1);
  EXPECT_EQ(game.FoundationAnchor(2).suit, "D");
  EXPECT_TRUE(game.Record("DA").top);
  ExpectPlacedOn(game, "DA", "Foundation2", 0);

  ASSERT_TRUE(game.RunScript("tap-card D2\ntap-card DA\nwait 0.4"));
  EXPECT_EQ(game.Foundation(2), (Pile{"DA", "D2"}));
  EXPECT_EQ(game.FoundationAnchor(2).value, 2);
  ExpectPlacedOn(game, "D2", "DA", 0);

  ASSERT_TRUE(game.RunScript("tap-card D2\ntap-card S3\nwait 0.4"));
  EXPECT_EQ(game.Column(3).back(), "D2");
  EXPECT_FALSE(game.Record("D2").top);
  EXPECT_EQ(game.CountLogLines("removing top card "), 1);
  EXPECT_EQ(game.FoundationAnchor(2).value, 1);
  EXPECT_EQ(game.FoundationAnchor(2).suit, "D");

  ASSERT_TRUE(game.RunScript("tap-card DA\ntap-object Foundation0\nwait 0.4"));
  EXPECT_EQ(game.Foundation(0), Pile{"DA"});
  EXPECT_TRUE(game.Foundation(2).empty());
  EXPECT_EQ(game.FoundationAnchor(2).value, 0);
  EXPECT_EQ(game.FoundationAnchor(2).suit, std::nullopt);
  EXPECT_EQ(game.FoundationAnchor(0).value, 1);
  EXPECT_EQ(game.FoundationAnchor(0).suit, "D");
}

// While a card slides onto a foundation, the foundation's anchor, or the card under the
// sliding one, still shows and can be tapped. Once the card has been played its foundation is
// no longer empty, and the card under it is no longer the one that can be taken.
struct TapDuringAFoundationSlide {
  std::string name;
  std::array<Pile, 7> columns;
  // Script lines run before the card is sent on its way.
  std::string preparation;
  std::string sliding;
  // Taps made while it slides.
  std::string attempt;
  std::array<Pile, 4> foundations;

  friend std::ostream& operator<<(std::ostream& stream, const TapDuringAFoundationSlide& tap) {
    return stream << tap.name;
  }
};

class TapsDuringAFoundationSlide : public ::testing::TestWithParam<TapDuringAFoundationSlide> {};

TEST_P(TapsDuringAFoundationSlide, MoveNothingOntoOrFromTheFoundation) {
  TableGame game({.deck = DeckDealing(GetParam().columns)});
  game.FinishDeal();
  ASSERT_TRUE(game.RunScript(GetParam().preparation));
  ASSERT_TRUE(game.DoubleTapCard(GetParam().sliding));
  ASSERT_TRUE(game.RunScript(GetParam().attempt));
  game.Settle();
  for (int foundation = 0; foundation < 4; ++foundation) {
    EXPECT_EQ(game.Foundation(foundation), GetParam().foundations[static_cast<std::size_t>(foundation)])
        << "foundation " << foundation;
  }
  EXPECT_TRUE(EveryCardIsInOnePlace(game));
  EXPECT_TRUE(EveryFoundationBuildsUpFromItsAce(game));
  EXPECT_TRUE(EveryCardLiesWhereItsPileLaysIt(game));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TapsDuringAFoundationSlide,
    ::testing::Values(
        // The anchor sent any selected ace onto itself: the foundation became SA, DA with the
        // anchor saying D, 1.
        TapDuringAFoundationSlide{"AnAceOntoTheAnchorOfAFoundationTakingAnAce",
                                  {{{"SA"}, {"DA"}, {}, {}, {}, {}, {}}},
                                  "",
                                  "SA",
                                  "tap-card DA\ntap-object Foundation0",
                                  {{{"SA"}, {}, {}, {}}}},
        // The ace under the sliding two was taken, and the move removed the foundation's last
        // card, the two, which then lay in no pile while the ace lay on two foundations.
        TapDuringAFoundationSlide{"TheAceUnderASlidingTwoToAnEmptyFoundation",
                                  {{{"HA"}, {"H2"}, {}, {}, {}, {}, {}}},
                                  "tap-card HA\ntap-card HA\nwait 0.4",
                                  "H2",
                                  "tap-card HA\ntap-object Foundation1",
                                  {{{"HA", "H2"}, {}, {}, {}}}}),
    [](const auto& info) { return info.param.name; });

// Column and foundation numbers were compared as plain numbers, so the last card of column 1
// could not be tapped onto foundation 1, nor a card of foundation 1 onto column 1.
TEST(MoveRules, AColumnAndAFoundationOfTheSameNumberAreDifferentPiles) {
  TableGame game({.deck = DeckDealing({{{"CA"}, {"C3", "H2"}, {}, {}, {"HA"}, {}, {}}})});
  game.FinishDeal();
  ASSERT_TRUE(game.DoubleTapCard("CA"));
  ASSERT_TRUE(game.RunScript("wait 0.4\ntap-card HA\ntap-object Foundation1\nwait 0.4"));
  ASSERT_EQ(game.Foundation(1), Pile{"HA"});

  ASSERT_TRUE(game.RunScript("tap-card H2\ntap-card HA\nwait 0.4"));
  EXPECT_EQ(game.Foundation(1), (Pile{"HA", "H2"}));

  ASSERT_TRUE(game.RunScript("tap-card C3\ntap-card H2\ntap-card C3\nwait 0.4"));
  EXPECT_EQ(game.Column(1), (Pile{"C3", "H2"}));
  EXPECT_EQ(game.Foundation(1), Pile{"HA"});
}

TEST(MoveRules, AWasteCardMovedToAColumnLeavesTheWaste) {
  TableGame game({.deck = DeckDealing({{{}, {"S10"}, {}, {}, {}, {}, {}}}, {"H9"})});
  game.FinishDeal();
  ASSERT_TRUE(game.TapStock());
  ASSERT_TRUE(game.RunScript("wait 0.4\ntap-card H9\ntap-card S10\nwait 0.4"));
  EXPECT_TRUE(game.table().tripsOnDisplay.empty());
  EXPECT_EQ(game.Column(1).back(), "H9");
  EXPECT_FALSE(game.Record("H9").inDeckPile);
  EXPECT_EQ(game.Record("H9").row, 1);
  ExpectPlacedOn(game, "H9", "S10", 0.65F);
}

// A card put on a card that was still sliding ended where the target had been at that moment.
TEST(MoveRules, ACardPlacedOnASlidingCardEndsOnIt) {
  TableGame game({.deck = DeckDealing({{{"CA"}, {}, {}, {}, {}, {}, {"C2"}}})});
  game.FinishDeal();
  ASSERT_TRUE(game.DoubleTapCard("CA"));
  ASSERT_TRUE(game.RunScript("tap-card C2\ntap-card CA"));
  ASSERT_EQ(game.Foundation(0), (Pile{"CA", "C2"}));
  game.Settle();
  ExpectPlacedOn(game, "CA", "Foundation0", 0);
  ExpectPlacedOn(game, "C2", "CA", 0);
}

// Two slides of one card pulled it two ways and left it stuck between its old and new places.
TEST(MoveRules, ACardMovedAgainWhileSlidingEndsAtItsNewPlace) {
  TableGame game({.deck = DeckDealing({{{"CA"}, {}, {}, {}, {}, {}, {}}}), .firstLaunch = false});
  game.FinishDeal();
  ASSERT_TRUE(game.DoubleTapCard("CA"));
  ASSERT_TRUE(game.RunScript("tap-card CA\ntap-object Foundation3"));
  ASSERT_EQ(game.Foundation(3), Pile{"CA"});
  game.Settle();
  ExpectPlacedOn(game, "CA", "Foundation3", 0);
  EXPECT_EQ(game.engine().tasks().RunningCount(), 1U) << "only the score keeper's win check goes on";
}

// A card drawn and played at once was pulled by its draw slide and its move slide against
// each other: neither ended and the card never reached the foundation.
TEST(MoveRules, ACardPlayedWhileItsDrawSlideRunsEndsOnItsNewPlace) {
  TableGame game({.deck = GenerateDeck()});
  game.FinishDeal();
  ASSERT_TRUE(game.RunScript("tap-object StockButton\ntap-card CA\ntap-object Foundation0\nwait 5"));
  ASSERT_EQ(game.Foundation(0), Pile{"CA"});
  ExpectPlacedOn(game, "CA", "Foundation0", 0);
  EXPECT_EQ(game.engine().tasks().RunningCount(), 1U) << "only the score keeper's win check goes on";
}

// A card drawn and played before its draw slide was over kept that slide running; once the card
// was played on again, the draw slide pulled it back to the waste's place, so it vanished from
// its column and showed on the waste, where it no longer was.
TEST(MoveRules, ACardPlayedDuringItsDrawSlideAndPlayedOnAgainEndsOnItsNewPlace) {
  TableGame game({.deck = DeckDealing({{{}, {"S10"}, {}, {}, {}, {}, {"C10"}}}, {"H9"}), .firstLaunch = false});
  game.FinishDeal();
  ASSERT_TRUE(game.RunScript("tap-object StockButton\ntap-card H9\ntap-card S10\nwait 0.5"));
  ASSERT_TRUE(game.RunScript("tap-card H9\ntap-card C10\nwait 1"));
  ASSERT_EQ(game.Column(6).back(), "H9");
  ExpectPlacedOn(game, "H9", "C10", 0.65F);
  EXPECT_TRUE(EveryCardLiesWhereItsPileLaysIt(game));
  EXPECT_EQ(game.engine().tasks().RunningCount(), 1U) << "only the score keeper's win check goes on";
}

}  // namespace
}  // namespace klondike
