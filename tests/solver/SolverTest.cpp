#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <limits>
#include <random>
#include <unordered_set>
#include <nlohmann/json.hpp>

#include "app/SolveRun.h"
#include "solver/LostCards.h"
#include "solver/PositionKey.h"
#include "solver/Solver.h"
#include "table/Shuffle.h"
#include "tests/support/ProcessRun.h"
#include "tests/support/SavedConsent.h"
#include "tests/support/TableGame.h"
#include "tests/support/TemporaryDirectory.h"

namespace klondike {
namespace {

using solver::Card;
using solver::Outcome;
using solver::Position;

// The sanitizer build solves and replays fewer deals, and checks the bound on fewer random
// playouts, as every frame and every position costs it many times as much.
#ifdef KLONDIKE_SHORT_SOLVER_REPLAY
constexpr std::uint64_t kReplayedSeeds = 3;
constexpr double kReplayBudget = 1.0;
constexpr std::uint64_t kRandomPlayouts = 12;
constexpr std::uint64_t kPlayoutSearchPositions = 5'000;
constexpr std::uint64_t kLostPlayouts = 12;
constexpr std::size_t kLostSearchPositions = 5'000;
#else
constexpr std::uint64_t kReplayedSeeds = 16;
constexpr double kReplayBudget = 0.3;
constexpr std::uint64_t kRandomPlayouts = 32;
constexpr std::uint64_t kPlayoutSearchPositions = 20'000;
constexpr std::uint64_t kLostPlayouts = 12;
constexpr std::size_t kLostSearchPositions = 20'000;
#endif
constexpr double kNoTimeLimit = std::numeric_limits<double>::infinity();

Card C(std::string_view name) { return solver::CardNamed(name).value(); }

Position Seeded(std::uint64_t seed, int drawMode) {
  return solver::DealtPosition(solver::CardsNamed(FirstDealOrder(seed)).value(), drawMode);
}

// Plays the line on the position move by move, each checked against the rules.
::testing::AssertionResult LineWins(Position position, const std::vector<solver::Move>& moves) {
  for (std::size_t at = 0; at < moves.size(); ++at) {
    if (!solver::IsLegal(position, moves[at])) {
      return ::testing::AssertionFailure() << "move " << at << " is not allowed";
    }
    solver::Play(position, moves[at]);
  }
  return position.IsWon() ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "the line does not win";
}

TEST(SolverDeal, TheSeededDealIsTheDealTheGameDeals) {
  for (const std::uint64_t seed : {1U, 2U, 77U}) {
    TableGame game({.seed = seed});
    game.FinishDeal();
    const Position dealt = Seeded(seed, 1);
    for (int column = 0; column < solver::kColumnCount; ++column) {
      const solver::Column& cards = dealt.columns[static_cast<std::size_t>(column)];
      Pile names;
      for (std::size_t at = 0; at < cards.cards.size; ++at) {
        names.push_back(solver::NameOfCard(cards.cards[at]));
      }
      EXPECT_EQ(names, game.Column(column)) << "seed " << seed << ", column " << column;
      EXPECT_EQ(cards.faceDown, column);
    }
    Pile stock;
    for (std::size_t at = 0; at < dealt.stock.size; ++at) {
      stock.push_back(solver::NameOfCard(dealt.stock[at]));
    }
    EXPECT_EQ(stock, game.table().deck) << "seed " << seed;
  }
}

class SolvedDeals : public ::testing::TestWithParam<int> {};

// Every won answer is played through the real game by its script, tap by tap, to the win.
TEST_P(SolvedDeals, EveryWonAnswerWinsThroughTheRealGame) {
  const int drawMode = GetParam();
  int won = 0;
  for (std::uint64_t seed = 1; seed <= kReplayedSeeds; ++seed) {
    const Position start = Seeded(seed, drawMode);
    const solver::Answer answer = solver::Solve(start, {.seconds = kReplayBudget});
    if (answer.outcome != Outcome::Won) {
      EXPECT_TRUE(answer.moves.empty()) << "seed " << seed;
      continue;
    }
    ++won;
    ASSERT_TRUE(LineWins(start, solver::ExpandDraws(start, answer.moves))) << "seed " << seed;
    TableGame game({.drawMode = drawMode, .seed = seed});
    ASSERT_TRUE(game.RunScript(SolutionScript(SolutionSteps(start, answer.moves)))) << "seed " << seed;
    for (int foundation = 0; foundation < solver::kSuitCount; ++foundation) {
      EXPECT_EQ(game.Foundation(foundation).size(), 13U) << "seed " << seed << ", foundation " << foundation;
    }
    EXPECT_TRUE(game.IsShown("winPanel")) << "seed " << seed;
  }
  EXPECT_GT(won, 0);
}

int CardsUp(const Position& position) {
  int up = 0;
  for (const std::uint8_t built : position.foundations) {
    up += built;
  }
  return up;
}

// A position the bound calls lost must be lost. The search follows no position the bound calls
// lost, so its own lines cannot show a fault of the bound: the positions checked are those one
// move off the winning lines, late in the game, that the search without the bound wins.
TEST_P(SolvedDeals, NoPositionThatCanBeWonIsCalledLost) {
  constexpr int kCardsUpAtLeast = 24;
  constexpr std::size_t kPlainSearchPositions = 2000;
  const int drawMode = GetParam();
  int checked = 0;
  for (std::uint64_t seed = 1; seed <= kReplayedSeeds; ++seed) {
    Position position = Seeded(seed, drawMode);
    const solver::Answer answer = solver::Solve(position, {.seconds = kReplayBudget});
    if (answer.outcome != Outcome::Won) {
      continue;
    }
    for (const solver::Move& played : solver::ExpandDraws(position, answer.moves)) {
      solver::MoveList moves;
      solver::GenerateMoves(position, std::nullopt, moves);
      for (std::size_t at = 0; at < moves.size && CardsUp(position) >= kCardsUpAtLeast; ++at) {
        Position off = position;
        solver::Play(off, moves.moves[at]);
        if (solver::Solve(off, {.seconds = kNoTimeLimit, .positions = kPlainSearchPositions}, solver::Bound::Left)
                .outcome == Outcome::Won) {
          ++checked;
          ASSERT_FALSE(solver::SomeCardCanNeverGoUp(off)) << "seed " << seed;
        }
      }
      solver::Play(position, played);
    }
  }
  EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(BothDrawModes, SolvedDeals, ::testing::Values(1, 3),
                         [](const auto& info) { return "Draw" + std::to_string(info.param); });

class BoundOnRandomPlay : public ::testing::TestWithParam<int> {};

// Random moves from a seeded deal, the same on every run, until the bound calls the position
// lost: each move drawn from those the search would try, with the safe foundation moves after
// it. Nothing when the playout ends first.
std::optional<Position> FirstPositionCalledLost(std::uint64_t seed, int drawMode) {
  constexpr int kMovesAtMost = 200;
  std::mt19937_64 choices(seed);
  Position position = Seeded(seed, drawMode);
  for (int played = 0; played < kMovesAtMost; ++played) {
    if (solver::SomeCardCanNeverGoUp(position)) {
      return position;
    }
    solver::MoveList moves;
    solver::GenerateMoves(position, std::nullopt, moves);
    if (moves.size == 0) {
      break;
    }
    solver::Play(position, moves.moves[choices() % moves.size]);
    solver::PlaySafeFoundationMoves(position, [](solver::Move) {});
  }
  return std::nullopt;
}

// Every position the bound calls lost must be one that the search without the bound never
// wins. Along a random playout, the first position the bound calls lost is the one to search:
// if it is lost, so is every later one. The search's budget is in positions, so that the check
// is the same under any load. With the full build's playouts, taking any one rule out of the
// bound makes this fail, but for the rules of foundation cards coming down, which random play
// seldom needs, and of a carried king, which no play can make: the designed positions guard
// those.
TEST_P(BoundOnRandomPlay, NoPositionThatTheSearchWinsIsCalledLost) {
  const int drawMode = GetParam();
  int provenLost = 0;
  for (std::uint64_t seed = 1; seed <= kRandomPlayouts; ++seed) {
    const std::optional<Position> calledLost = FirstPositionCalledLost(seed, drawMode);
    if (!calledLost.has_value()) {
      continue;
    }
    const solver::Answer answer =
        solver::Solve(*calledLost, {.seconds = kNoTimeLimit, .positions = kPlayoutSearchPositions}, solver::Bound::Left);
    ASSERT_NE(answer.outcome, Outcome::Won) << "seed " << seed;
    provenLost += answer.outcome == Outcome::Unwinnable ? 1 : 0;
  }
  EXPECT_GT(provenLost, 0);
}

INSTANTIATE_TEST_SUITE_P(BothDrawModes, BoundOnRandomPlay, ::testing::Values(1, 3),
                         [](const auto& info) { return "Draw" + std::to_string(info.param); });

// Every move the game allows: each face-up column card with the cards on it, the waste's top
// card and each foundation's top card to every pile, and in draw three a tap on the stock. In
// draw one any card of the stock's cycle comes from the waste, with the taps that bring it up,
// as the taps alone only turn the cycle round.
std::vector<solver::Move> EveryMoveTheGameAllows(const Position& position) {
  std::vector<solver::Move> tried;
  const auto toEveryPile = [&tried](Card card, std::uint8_t from) {
    for (std::uint8_t to = 0; to <= solver::kFoundationPlace; ++to) {
      tried.push_back({card, from, to});
    }
  };
  for (std::uint8_t column = 0; column < solver::kColumnCount; ++column) {
    const solver::Column& cards = position.columns[column];
    for (std::size_t at = cards.faceDown; at < cards.cards.size; ++at) {
      toEveryPile(cards.cards[at], column);
    }
  }
  if (position.IsDrawThree()) {
    tried.push_back(solver::Move{});
    if (!position.waste.empty()) {
      toEveryPile(position.waste.back(), solver::kWastePlace);
    }
  } else {
    for (const auto* pile : {&position.stock, &position.waste}) {
      for (std::size_t at = 0; at < pile->size; ++at) {
        toEveryPile((*pile)[at], solver::kWastePlace);
      }
    }
  }
  for (int suit = 0; suit < solver::kSuitCount; ++suit) {
    if (position.foundations[static_cast<std::size_t>(suit)] > 0) {
      toEveryPile(solver::CardOf(suit, position.foundations[static_cast<std::size_t>(suit)]), solver::kFoundationPlace);
    }
  }
  std::vector<solver::Move> legal;
  std::copy_if(tried.begin(), tried.end(), std::back_inserter(legal),
               [&position](solver::Move move) { return solver::IsLegal(position, move); });
  return legal;
}

// The position as it stands, every pile in its order, to tell positions apart exactly; but in
// draw one the stock and the waste as the ring they make, from its lowest card, as taps alone
// turn it round.
std::string Exactly(const Position& position) {
  std::string text;
  for (const solver::Column& column : position.columns) {
    text.push_back(static_cast<char>(column.faceDown));
    text.append(column.cards.cards.begin(), column.cards.cards.begin() + column.cards.size);
    text.push_back('|');
  }
  text.append(position.foundations.begin(), position.foundations.end());
  std::string cycle;
  for (const auto* pile : {&position.stock, &position.waste, &position.setAside}) {
    cycle.append(pile->cards.begin(), pile->cards.begin() + pile->size);
    if (position.IsDrawThree()) {
      cycle.push_back('|');
    }
  }
  if (!position.IsDrawThree()) {
    std::rotate(cycle.begin(), std::min_element(cycle.begin(), cycle.end()), cycle.end());
  }
  return text + cycle;
}

// Whether some line of the moves the game allows wins, searched without anything left out;
// nothing when more positions than given would be needed to tell.
std::optional<bool> SomeLineWins(const Position& start, std::size_t positionsAtMost) {
  std::unordered_set<std::string> seen{Exactly(start)};
  std::vector<Position> toSearch{start};
  while (!toSearch.empty()) {
    const Position position = toSearch.back();
    toSearch.pop_back();
    for (const solver::Move& move : EveryMoveTheGameAllows(position)) {
      Position next = position;
      solver::Play(next, move);
      if (next.IsWon()) {
        return true;
      }
      if (seen.insert(Exactly(next)).second) {
        if (seen.size() > positionsAtMost) {
          return std::nullopt;
        }
        toSearch.push_back(next);
      }
    }
  }
  return false;
}

class LostOnRandomPlay : public ::testing::TestWithParam<int> {};

// What the solver leaves out of its search must never hide a win: along random playouts that
// favour sending cards up and turning them, the first positions that the solver calls
// unwinnable are lost by a plain search of every move as well, where that search can tell.
TEST_P(LostOnRandomPlay, EveryPositionTheSolverCallsUnwinnableHasNoWinningLine) {
  constexpr int kMovesAtMost = 400;
  constexpr int kCardsUpAtLeast = 8;
  constexpr int kTriedAPlayout = 3;
  const int drawMode = GetParam();
  int checked = 0;
  for (std::uint64_t seed = 1; seed <= kLostPlayouts; ++seed) {
    std::mt19937_64 choices(seed);
    Position position = Seeded(seed, drawMode);
    int tried = 0;
    for (int played = 0; played < kMovesAtMost && tried < kTriedAPlayout; ++played) {
      if (CardsUp(position) >= kCardsUpAtLeast && played % 3 == 0 &&
          solver::Solve(position, {.seconds = kNoTimeLimit, .positions = 20'000}).outcome == Outcome::Unwinnable) {
        const std::optional<bool> wins = SomeLineWins(position, kLostSearchPositions);
        ASSERT_NE(wins, std::optional<bool>(true)) << "seed " << seed << ", move " << played;
        checked += wins.has_value() ? 1 : 0;
        ++tried;
      }
      const std::vector<solver::Move> moves = EveryMoveTheGameAllows(position);
      if (moves.empty()) {
        break;
      }
      std::vector<solver::Move> onward;
      std::copy_if(moves.begin(), moves.end(), std::back_inserter(onward), [&position](solver::Move move) {
        return move.to == solver::kFoundationPlace || (move.from < solver::kColumnCount &&
                                                       solver::CardToUseNext(position, move) == solver::kNoCard);
      });
      const std::vector<solver::Move>& from = !onward.empty() && choices() % 10 < 8 ? onward : moves;
      solver::Play(position, from[choices() % from.size()]);
    }
  }
  EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(BothDrawModes, LostOnRandomPlay, ::testing::Values(1, 3),
                         [](const auto& info) { return "Draw" + std::to_string(info.param); });

// Diamonds, hearts and spades are up. Clubs: the ace lies face down under the two in column 0,
// and the two can go nowhere (the red threes are buried in their foundations and no column
// empties), so the ace is never reached. The other clubs lie one to each column, from the three
// up, and where the stock holds some they cycle through it for ever.
Position ClubsLockedUnderTheTwo(int drawMode, int clubsInStock) {
  Position position;
  position.drawMode = drawMode;
  position.foundations = {0, 13, 13, 13};
  position.columns[0].cards.push_back(C("CA"));
  position.columns[0].cards.push_back(C("C2"));
  position.columns[0].faceDown = 1;
  int value = 3;
  for (std::size_t column = 1; column < solver::kColumnCount; ++column) {
    const int lying = column == 1 ? 11 - 5 - clubsInStock : 1;
    for (int card = 0; card < lying; ++card) {
      position.columns[column].cards.push_back(solver::CardOf(0, value++));
    }
    position.columns[column].faceDown = static_cast<std::uint8_t>(lying - 1);
  }
  while (value <= 13) {
    position.stock.push_back(solver::CardOf(0, value++));
  }
  return position;
}

// Clubs, all the diamonds and hearts up to the six, and the spades up to the four are up. The
// six of spades heads column 0 over its five and both red sevens, face down: it can go up only
// after the five and onto a column only onto a red seven, so it never leaves and the game is
// lost, whatever the stock holds. With the seven of hearts at the end of column 1 instead, the
// six goes onto it and everything goes up.
Position SixOverItsFive(int drawMode, bool aRedSevenFree) {
  Position position;
  position.drawMode = drawMode;
  position.foundations = {13, 6, 6, 4};
  for (const char* name : {"S5", "D7", "H7", "S6"}) {
    if (!aRedSevenFree || std::string_view(name) != "H7") {
      position.columns[0].cards.push_back(C(name));
    }
  }
  position.columns[0].faceDown = static_cast<std::uint8_t>(position.columns[0].cards.size - 1);
  if (aRedSevenFree) {
    position.columns[1].cards.push_back(C("H7"));
  }
  for (const int suit : {1, 2}) {
    for (int value = 8; value <= 13; ++value) {
      position.stock.push_back(solver::CardOf(suit, value));
    }
  }
  for (int value = 7; value <= 13; ++value) {
    position.stock.push_back(solver::CardOf(3, value));
  }
  return position;
}

// Every card but the hearts is up; the hearts from the seven to the king head one column each,
// and the ace to the six lie in the stock, the ace at the bottom of the first group of three.
// In draw one the ace is drawn and every heart goes up. In draw three taps show only the three
// and the six, which can go nowhere (no black card can come down onto a column, as no column
// can empty), so the groups never change, the ace never shows and the game is lost.
Position AceUnderTheStocksGroups(int drawMode) {
  Position position;
  position.drawMode = drawMode;
  position.foundations = {13, 13, 0, 13};
  for (std::size_t column = 0; column < solver::kColumnCount; ++column) {
    position.columns[column].cards.push_back(solver::CardOf(2, 13 - static_cast<int>(column)));
  }
  for (int value = 1; value <= 6; ++value) {
    position.stock.push_back(solver::CardOf(2, value));
  }
  return position;
}

// In draw three, every card but the hearts is up, and the king of diamonds too unless the
// stock's cycle holds it; the hearts from the seven to the king head one column each, and the
// others lie in the cycle: the cards set aside and the stock as given, nothing on display. No
// card can go onto a column, so only the cards that come to the top of the waste can be played,
// and playing one changes the groups of the cycles after.
Position HeartsInTheCycle(const std::vector<const char*>& setAside, const std::vector<const char*>& stock) {
  Position position;
  position.drawMode = 3;
  position.foundations = {13, 13, 0, 13};
  for (std::size_t column = 0; column < solver::kColumnCount; ++column) {
    position.columns[column].cards.push_back(solver::CardOf(2, 13 - static_cast<int>(column)));
  }
  for (const char* name : setAside) {
    position.setAside.push_back(C(name));
  }
  for (const char* name : stock) {
    position.stock.push_back(C(name));
  }
  if (position.setAside.IndexOf(C("DK")).has_value() || position.stock.IndexOf(C("DK")).has_value()) {
    position.foundations[1] = 12;
  }
  return position;
}

// The ace goes up from this cycle's second group; after the recycle the groups are [H6 H2 DK]
// and [H5 H4 H3], so the king goes up and the two under it follows, though no card before it in
// the recycled order was played: a card also comes up once the cards above it in its group of a
// later cycle are played, and a bound that counted a card of a later cycle only where the cards
// played before it shift it to a group's top would call this lost. Then the three, the four,
// the five and, last left, the six.
Position TwoUnderTheKingAfterTheRecycle() { return HeartsInTheCycle({"H6", "H2"}, {"DK", "H5", "HA", "H4", "H3"}); }

// The ace goes up from the first group; every cycle after cuts [H3 H4 H5] [H2 H6], as the five
// moves up to the ace's place, and neither top can be played: the two, under the six, never
// comes up, and the game is lost, though a card of the cycle could be played. The bound shows
// it lost by the three: nothing before it in the cycle is played, and the four on it in its
// group goes up only after it.
Position TwoStuckBehindTheAce() { return HeartsInTheCycle({}, {"H3", "H4", "HA", "H5", "H2", "H6"}); }

// The king of diamonds, the only card of the cycle that can be played at first, brings the ace
// within reach only if it comes before it: playing it moves the cards after it to other places
// in the groups of the cycles after, and shows the one under it. With the king before the ace
// the next cycle cuts [H6 H5 HA] [H4 H3 H2], and the hearts go up in turn; with the king last,
// [HA H2 H3] [H4 H5 H6] stay as they are, and no heart can be played.
Position AceShiftedOnlyByTheKing(bool kingBeforeTheAce) {
  return kingBeforeTheAce ? HeartsInTheCycle({}, {"H6", "H5", "DK", "HA", "H4", "H3", "H2"})
                          : HeartsInTheCycle({}, {"HA", "H2", "H3", "H4", "H5", "H6", "DK"});
}

// The six of spades lies over its five, the five of clubs and the seven of diamonds, face down,
// with only the seven of hearts to go onto; the seven of hearts lies in a run between the eight
// of spades and the six of clubs, which can go up only after its five and onto a column only
// onto a red seven. The run can move onto the nine of diamonds, but the six stays on the seven
// wherever the run goes: lost. With the five of clubs at the end of a column instead, the six
// of clubs goes up and uncovers the seven.
Position SevenUnderItsRun(bool fiveOfClubsFree) {
  Position position;
  position.foundations = {4, 6, 6, 4};
  const std::vector<std::pair<std::size_t, std::vector<const char*>>> columns{
      {0, fiveOfClubsFree ? std::vector<const char*>{"S5", "D7", "S6"} : std::vector<const char*>{"S5", "C5", "D7", "S6"}},
      {1, {"S8", "H7", "C6"}},
      {2, {"D9"}},
      {3, fiveOfClubsFree ? std::vector<const char*>{"C5"} : std::vector<const char*>{}}};
  for (const auto& [column, names] : columns) {
    for (const char* name : names) {
      position.columns[column].cards.push_back(C(name));
    }
  }
  position.columns[0].faceDown = static_cast<std::uint8_t>(position.columns[0].cards.size - 1);
  for (const char* name : {"C7", "C8", "C9", "C10", "CJ", "CQ", "CK", "D8", "D10", "DJ", "DQ", "DK",
                           "H8", "H9", "H10", "HJ", "HQ", "HK", "S7", "S9", "S10", "SJ", "SQ", "SK"}) {
    position.stock.push_back(C(name));
  }
  return position;
}

// A column laid out for a designed position: its place, how many of its cards lie face down,
// and its cards, deepest first.
struct LaidColumn {
  std::size_t place;
  std::uint8_t faceDown;
  std::vector<const char*> cards;
};

// In draw one, with the foundations built to the given values (clubs, diamonds, hearts, spades).
Position Laid(const std::array<std::uint8_t, 4>& foundations, const std::vector<LaidColumn>& columns,
              const std::vector<const char*>& stock) {
  Position position;
  position.foundations = foundations;
  for (const LaidColumn& laid : columns) {
    for (const char* name : laid.cards) {
      position.columns[laid.place].cards.push_back(C(name));
    }
    position.columns[laid.place].faceDown = laid.faceDown;
  }
  for (const char* name : stock) {
    position.stock.push_back(C(name));
  }
  return position;
}

// The positions below are won, each only by a line that some rule of the bound stands for: a
// bound without that rule calls the position lost (each was checked so, with the rule taken out).

// Clubs to the eight, diamonds and hearts to the six and spades to the four are up. The seven
// of diamonds and the six of spades lie face up on the seven of hearts, face down: the six can
// go neither up, as the five of spades lies under the eight of diamonds, which goes up only
// after the seven, nor onto a red seven, as both lie under it. Won only by carrying the six:
// the seven of diamonds and the six onto the eight of spades, the six off it onto the seven of
// hearts turned, and the seven of diamonds up; then the eight of diamonds, the nine of spades
// onto the ten of hearts, and everything goes up. What breaks without the rule: a card carried
// on another's run that moves off it onto a column frees the card under it.
Position SixCarriedOntoTheOtherSeven() {
  return Laid({8, 6, 6, 4}, {{0, 1, {"H7", "D7", "S6"}}, {1, 0, {"S8"}}, {2, 3, {"S5", "C9", "S9", "D8"}}, {3, 0, {"H10"}}},
              {"C10", "CJ", "CQ", "CK", "D9", "D10", "DJ", "DQ", "DK", "H8", "H9", "HJ", "HQ", "HK", "S7", "S10", "SJ",
               "SQ", "SK"});
}

// Clubs and spades to the five, diamonds to the six and hearts to the three are up; the clubs,
// hearts and spades from the ten lie face down under the cards below. The seven of diamonds,
// the six of spades and the five of hearts lie face up on the six of clubs, face down; the
// five can go neither up, as the four of hearts lies under the eight of diamonds, which goes
// up only after the seven, nor onto a black six, as both lie under it, and the seven of hearts
// lies under the four. Won only by carrying the five: the run onto the eight of spades, the
// five off it onto the six of clubs turned, the six of spades up from the end of the run and
// the seven of diamonds after it; then the eight of diamonds, the nine of spades up, the nine
// of clubs onto the ten of hearts, and everything goes up. What breaks without the rules: a
// carried card lies at the end of a column once the card on it moves off; a carried card
// going up frees the card under it.
Position FiveCarriedOntoTheOtherSix() {
  return Laid({5, 6, 3, 5},
              {{0, 5, {"CK", "CQ", "CJ", "C10", "C6", "D7", "S6", "H5"}},
               {1, 4, {"SK", "SQ", "SJ", "S10", "S8"}},
               {2, 4, {"H7", "H4", "C9", "S9", "D8"}},
               {3, 3, {"HK", "HQ", "HJ", "H10"}}},
              {"C7", "C8", "D9", "D10", "DJ", "DQ", "DK", "H6", "H8", "H9", "S7"});
}

// Everything is up but the queen and king of spades: the king lies over the queen, face down,
// and can only go into another column. With the other columns empty now, it goes there; with
// one diamond in each of them instead, they empty once the diamonds go up. What breaks without
// the rules: a king leaves its place into an empty column; a column empty now, or whose
// deepest card leaves, is empty at some time.
Position KingOverItsQueen(bool columnsEmptyNow) {
  std::vector<LaidColumn> columns{{0, 1, {"SQ", "SK"}}};
  if (!columnsEmptyNow) {
    for (const char* diamond : {"D8", "D9", "D10", "DJ", "DQ", "DK"}) {
      columns.push_back({columns.size(), 0, {diamond}});
    }
  }
  return Laid({13, columnsEmptyNow ? std::uint8_t{13} : std::uint8_t{7}, 13, 11}, columns, {});
}

// The queen of spades lies over its jack, face down, and needs a red king at the end of a
// column to go onto; only the empty columns can hold one. Either the red kings are up and one
// comes down, or they lie in the stock with their queens, and the red jacks lie face down under
// the queen of spades too, so that no red king can go up to come down. Everything else is up.
// What breaks without the rule: a king from the stock's cycle, or from a foundation, may go
// into an empty column.
Position QueenOntoAKingInAnEmptyColumn(bool kingsFromTheStock) {
  if (kingsFromTheStock) {
    return Laid({13, 10, 10, 10}, {{0, 3, {"DJ", "HJ", "SJ", "SQ"}}}, {"DQ", "HQ", "DK", "HK", "SK"});
  }
  return Laid({13, 13, 13, 10}, {{0, 1, {"SJ", "SQ"}}}, {"SK"});
}

// Clubs to the four, diamonds and hearts to the five and spades to the six are up. The six of
// clubs lies over the five of clubs, the seven of spades and both red sixes, face down: it can
// go only onto a red seven, which can neither go up nor come down, and a red seven can lie at
// the end of a column only put there from the stock, onto a black eight, which in turn can only
// be put from the stock onto the nine of hearts (or onto a chain from a king). Won only by two
// cards of the stock put onto each other and the six of clubs onto them.
Position SixOntoCardsFromTheStock() {
  return Laid({4, 5, 5, 6}, {{0, 4, {"D6", "H6", "S7", "C5", "C6"}}, {1, 0, {"H9"}}, {2, 0, {"CK"}}, {3, 0, {"DK"}},
                             {4, 0, {"HK"}}, {5, 0, {"SK"}}},
              {"C7", "C8", "C9", "C10", "CJ", "CQ", "D7", "D8", "D9", "D10", "DJ", "DQ", "H7", "H8", "H10", "HJ", "HQ",
               "S8", "S9", "S10", "SJ", "SQ"});
}

// In draw three: clubs to the four, diamonds to the five, hearts all and spades to the six are
// up. The six of clubs lies over the five and most other cards, face down, and can go only onto
// a red seven; the black kings and nines head a column each and can go nowhere. The seven of
// diamonds lies under the jack of diamonds in the stock's only group: it shows once the jack is
// put onto the queen of clubs, and goes onto the eight of spades. Won only by two cards from the
// waste one after the other, the second not going onto the first.
Position SevenUnderTheJackInTheWaste() {
  Position position = Laid({4, 5, 13, 6},
                           {{0, 15, {"DK", "SQ", "DQ", "CJ", "SJ", "C10", "S10", "D10", "D9", "C8", "D8", "C7", "S7", "D6",
                                     "C5", "C6"}},
                            {1, 0, {"S8"}},
                            {2, 0, {"CQ"}},
                            {3, 0, {"CK"}},
                            {4, 0, {"SK"}},
                            {5, 0, {"C9"}},
                            {6, 0, {"S9"}}},
                           {"D7", "DJ"});
  position.drawMode = 3;
  return position;
}

// Clubs to the seven, diamonds to the three, hearts and spades all are up. The five of diamonds
// lies over the four and the six, face down, and can go only onto a black six, both of which
// lie on their foundations; no red six can come to the end of a column. So the seven of clubs
// comes down onto the eight of diamonds, where no card can go onto it, only for the six of
// clubs to come down after it onto the seven of diamonds: won only by a foundation card
// brought down to let the card under it come down.
// With the seven of clubs on the eight of diamonds to begin with, the search sends it up
// at once, as it could come straight back down: won only if it does come back down, for the six.
Position FiveOntoTheSixUnderTheSeven(bool sevenOfClubsOnTheEight) {
  const std::vector<const char*> eight =
      sevenOfClubsOnTheEight ? std::vector<const char*>{"D8", "C7"} : std::vector<const char*>{"D8"};
  return Laid({static_cast<std::uint8_t>(sevenOfClubsOnTheEight ? 6 : 7), 3, 13, 13},
              {{0, 2, {"D6", "D4", "D5"}}, {1, 0, eight}, {2, 0, {"D7"}}, {3, 0, {"C8"}}, {4, 0, {"C9"}},
               {5, 0, {"C10"}}, {6, 0, {"CJ"}}},
              {"D9", "D10", "DJ", "DQ", "DK", "CQ", "CK"});
}

// In draw one: the column given first, all but its last card face down; the six of spades alone
// in the next column; a king alone in each of the next four; the last column holding the card
// given, if any; and the stock.
Position BesideTheSixOfSpades(const std::array<std::uint8_t, 4>& foundations, const std::vector<const char*>& column,
                              const std::vector<const char*>& lastColumn, const std::vector<const char*>& stock) {
  std::vector<LaidColumn> columns{{0, static_cast<std::uint8_t>(column.size() - 1), column}, {1, 0, {"S6"}}};
  for (const char* king : {"CK", "DK", "HK", "SK"}) {
    columns.push_back({columns.size(), 0, {king}});
  }
  columns.push_back({columns.size(), 0, lastColumn});
  return Laid(foundations, columns, stock);
}

// Clubs and spades to the five, diamonds and hearts to the three are up. The five of hearts lies
// face up on the five of diamonds, face down, over the six of clubs and both red fours: neither
// red five can go up before the five of diamonds moves, and only the six of spades, alone in its
// column, can take one. The five of hearts goes there first and can move off it neither up nor
// onto the six of clubs, so the five of diamonds has nowhere to go. With the four of hearts up
// instead, the five of hearts goes up and leaves the six of spades to the five of diamonds.
Position RedFivesForOneBlackSix(bool fourOfHeartsUp) {
  std::vector<const char*> column{"D6", "H6", "D4"};
  if (!fourOfHeartsUp) {
    column.push_back("H4");
  }
  for (const char* name : {"C6", "D5", "H5"}) {
    column.push_back(name);
  }
  return BesideTheSixOfSpades({5, 3, static_cast<std::uint8_t>(fourOfHeartsUp ? 4 : 3), 5}, column, {},
                              {"C7", "C8", "C9", "C10", "CJ", "CQ", "D7", "D8", "D9", "D10", "DJ", "DQ", "H7", "H8",
                               "H9", "H10", "HJ", "HQ", "S7", "S8", "S9", "S10", "SJ", "SQ"});
}

// Clubs to the five, diamonds and hearts to the three and spades to the two are up. The four of
// spades lies face up on the five of diamonds, face down, over the six of clubs, both red fours
// and the three of spades; the five of hearts is in the stock, and the six of spades alone in
// its column. The four can only go onto the five of hearts, once that is on the six of spades;
// the five of diamonds, turned then, has nowhere to go, and the five of hearts cannot leave the
// six. With the three of spades up instead, the four goes up and the six is left to the five of
// diamonds.
Position FiveFromTheStockForTheOnlyBlackSix(bool threeOfSpadesUp) {
  std::vector<const char*> column{"D6", "H6", "S5", "D4"};
  if (!threeOfSpadesUp) {
    column.push_back("S3");
  }
  for (const char* name : {"H4", "C6", "D5", "S4"}) {
    column.push_back(name);
  }
  return BesideTheSixOfSpades({5, 3, 3, static_cast<std::uint8_t>(threeOfSpadesUp ? 3 : 2)}, column, {"CQ"},
                              {"C7", "C8", "C9", "C10", "CJ", "D7", "D8", "D9", "D10", "DJ", "DQ", "H5", "H7", "H8",
                               "H9", "H10", "HJ", "HQ", "S7", "S8", "S9", "S10", "SJ", "SQ"});
}

struct DesignedCase {
  const char* name;
  Position position;
  Outcome outcome;
};

std::vector<DesignedCase> DesignedCases() {
  // The six of diamonds holds the five face down under it; it can go only on a black seven, and
  // both are up. The eight of diamonds from the stock onto the nine of clubs, then the seven of
  // clubs down from its foundation onto it, frees the six: won only by bringing a card down.
  Position needsAFoundationCard;
  needsAFoundationCard.foundations = {7, 4, 13, 13};
  needsAFoundationCard.columns[0].cards.push_back(C("D5"));
  needsAFoundationCard.columns[0].cards.push_back(C("D6"));
  needsAFoundationCard.columns[0].faceDown = 1;
  for (int value = 8; value <= 13; ++value) {
    needsAFoundationCard.columns[static_cast<std::size_t>(value - 7)].cards.push_back(solver::CardOf(0, value));
  }
  for (int value = 7; value <= 13; ++value) {
    needsAFoundationCard.stock.push_back(solver::CardOf(1, value));
  }
  Position needsAFoundationCardDrawThree = needsAFoundationCard;
  needsAFoundationCardDrawThree.drawMode = 3;
  // As above, but with the hearts from the eight up in the stock, over the seven face down under
  // the five: no foundation card but the seven of clubs can come down onto a red eight, and no
  // card but it can go onto one. Won only by a card of the stock put onto a column for a
  // foundation card to come down onto.
  Position needsAFoundationCardOnAStockCard = needsAFoundationCard;
  needsAFoundationCardOnAStockCard.foundations[2] = 6;
  needsAFoundationCardOnAStockCard.columns[0].cards = {};
  for (const char* name : {"H7", "D5", "D6"}) {
    needsAFoundationCardOnAStockCard.columns[0].cards.push_back(C(name));
  }
  needsAFoundationCardOnAStockCard.columns[0].faceDown = 2;
  for (int value = 8; value <= 13; ++value) {
    needsAFoundationCardOnAStockCard.stock.push_back(solver::CardOf(2, value));
  }
  // The seven of spades holds the four of diamonds face down under it, and under that the only
  // red eight that is not up, and the queens that the kings heading the other columns could
  // take: it can only go up, after the six of spades, which the five of diamonds covers. The
  // five can go nowhere but onto the six of clubs: won only by a shift between the two black
  // sixes, then the uncovered six up (it does not go up by itself while the diamonds are low,
  // and the red five that could go onto it stays in its foundation under the six).
  Position needsAShift;
  needsAShift.foundations = {4, 3, 12, 5};
  for (const auto& [column, names] : std::vector<std::pair<std::size_t, std::vector<const char*>>>{
           {0, {"S6", "D5"}},
           {1, {"C6"}},
           {2, {"DQ", "CQ", "SQ", "C5", "D8", "D4", "S7"}},
           {3, {"CK"}},
           {4, {"DK"}},
           {5, {"SK"}},
           {6, {"HK"}}}) {
    for (const char* name : names) {
      needsAShift.columns[column].cards.push_back(C(name));
    }
  }
  needsAShift.columns[2].faceDown = 6;
  for (const char* name : {"C7", "C8", "C9", "C10", "CJ", "D6", "D7", "D9", "D10", "DJ", "S8", "S9", "S10", "SJ"}) {
    needsAShift.stock.push_back(C(name));
  }
  Position needsAShiftDrawThree = needsAShift;
  needsAShiftDrawThree.drawMode = 3;
  return {
      {"no move at all", ClubsLockedUnderTheTwo(1, 0), Outcome::Unwinnable},
      {"draw one, the stock cycles for ever", ClubsLockedUnderTheTwo(1, 4), Outcome::Unwinnable},
      {"draw three, the stock cycles for ever", ClubsLockedUnderTheTwo(3, 5), Outcome::Unwinnable},
      {"draw one, a foundation card comes down", needsAFoundationCard, Outcome::Won},
      {"draw three, a foundation card comes down", needsAFoundationCardDrawThree, Outcome::Won},
      {"draw one, a foundation card comes down onto a card of the stock", needsAFoundationCardOnAStockCard,
       Outcome::Won},
      {"a foundation card comes down for the one under it", FiveOntoTheSixUnderTheSeven(false), Outcome::Won},
      {"a card gone up from the columns comes back down for the one under it", FiveOntoTheSixUnderTheSeven(true),
       Outcome::Won},
      {"draw one, a shift uncovers the card to go up", needsAShift, Outcome::Won},
      {"draw three, a shift uncovers the card to go up", needsAShiftDrawThree, Outcome::Won},
      {"draw one, a six over its five and both red sevens", SixOverItsFive(1, false), Outcome::Unwinnable},
      {"draw three, a six over its five and both red sevens", SixOverItsFive(3, false), Outcome::Unwinnable},
      {"draw one, a six over its five and a red seven free", SixOverItsFive(1, true), Outcome::Won},
      {"draw one, an ace in the stock", AceUnderTheStocksGroups(1), Outcome::Won},
      {"draw three, an ace under groups that never change", AceUnderTheStocksGroups(3), Outcome::Unwinnable},
      {"draw three, a two under the king in a later cycle", TwoUnderTheKingAfterTheRecycle(), Outcome::Won},
      {"draw three, a two the ace does not shift", TwoStuckBehindTheAce(), Outcome::Unwinnable},
      {"draw three, an ace the king shifts to the top of a group", AceShiftedOnlyByTheKing(true), Outcome::Won},
      {"draw three, an ace the king cannot shift", AceShiftedOnlyByTheKing(false), Outcome::Unwinnable},
      {"a seven covered by the run it lies in", SevenUnderItsRun(false), Outcome::Unwinnable},
      {"a seven the run it lies in uncovers", SevenUnderItsRun(true), Outcome::Won},
      {"a six carried onto the other seven", SixCarriedOntoTheOtherSeven(), Outcome::Won},
      {"a five carried onto the other six", FiveCarriedOntoTheOtherSix(), Outcome::Won},
      {"a king into a column empty now", KingOverItsQueen(true), Outcome::Won},
      {"a king into a column that empties", KingOverItsQueen(false), Outcome::Won},
      {"a king from the stock into an empty column", QueenOntoAKingInAnEmptyColumn(true), Outcome::Won},
      {"a king from a foundation into an empty column", QueenOntoAKingInAnEmptyColumn(false), Outcome::Won},
      {"cards of the stock onto each other and a column card onto them", SixOntoCardsFromTheStock(), Outcome::Won},
      {"draw three, two cards from the waste onto two columns", SevenUnderTheJackInTheWaste(), Outcome::Won},
      {"two red fives for one black six", RedFivesForOneBlackSix(false), Outcome::Unwinnable},
      {"two red fives and a black six, one five free to go up", RedFivesForOneBlackSix(true), Outcome::Won},
      {"a red five from the stock for the only black six", FiveFromTheStockForTheOnlyBlackSix(false),
       Outcome::Unwinnable},
      {"a red five from the stock and a black six, the four free to go up", FiveFromTheStockForTheOnlyBlackSix(true),
       Outcome::Won},
  };
}

TEST(SolverDesigned, PositionsWhoseAnswerIsKnownByHand) {
  for (const DesignedCase& designed : DesignedCases()) {
    SCOPED_TRACE(designed.name);
    const solver::Answer answer = solver::Solve(designed.position, {.seconds = 60});
    EXPECT_EQ(answer.outcome, designed.outcome);
    EXPECT_GE(answer.positions, 1U);
    if (designed.outcome == Outcome::Won) {
      EXPECT_TRUE(LineWins(designed.position, solver::ExpandDraws(designed.position, answer.moves)));
    } else {
      EXPECT_TRUE(answer.moves.empty());
    }
  }
}

// The bound calls a position lost only when some card can never go up, whatever the order of
// the moves. Each case is known by hand (see the designed positions above).
TEST(SolverLostCards, ACardThatCanNeverGoUpIsFoundWithoutASearch) {
  struct BoundCase {
    const char* name;
    Position position;
    bool lost;
  };
  const std::vector<BoundCase> cases{
      {"a six over its five and both red sevens", SixOverItsFive(1, false), true},
      {"draw three, whatever the stock holds", SixOverItsFive(3, false), true},
      {"a red seven free for the six", SixOverItsFive(1, true), false},
      // The red threes could take the two of clubs, but each comes down only after every card
      // above it on its foundation, and the kings there have no column to come down to.
      {"foundation cards come down from the top only", ClubsLockedUnderTheTwo(1, 0), true},
      {"draw three, the stock cycling for ever", ClubsLockedUnderTheTwo(3, 5), true},
      // Cards that taps never bring up count only once some card of the stock can be played.
      {"draw three, an ace under groups that never change", AceUnderTheStocksGroups(3), true},
      {"draw one, the same ace in the ring", AceUnderTheStocksGroups(1), false},
      // A card of the stock that is no group's top comes up only once a card before it, or on it
      // in its group, is played.
      {"draw three, an ace that only a king after it could shift", AceShiftedOnlyByTheKing(false), true},
      {"draw three, the king before the ace", AceShiftedOnlyByTheKing(true), false},
      {"draw three, a three under the four that needs it", TwoStuckBehindTheAce(), true},
      // A card carried on a run still has on it the card that lay on it: it is at the end of a
      // column only once that card can move off it again.
      {"a seven covered by the run it lies in", SevenUnderItsRun(false), true},
      // Each red five can go onto the six of spades, but not both: the one there first cannot
      // leave it while the other is still in place.
      {"two red fives for one black six", RedFivesForOneBlackSix(false), true},
      // The five of hearts must be on the six of spades before the five of diamonds can move.
      {"a red five from the stock for the only black six", FiveFromTheStockForTheOnlyBlackSix(false), true},
  };
  for (const BoundCase& bound : cases) {
    SCOPED_TRACE(bound.name);
    EXPECT_EQ(solver::SomeCardCanNeverGoUp(bound.position), bound.lost);
  }
  for (const DesignedCase& designed : DesignedCases()) {
    SCOPED_TRACE(designed.name);
    if (designed.outcome == Outcome::Won) {
      EXPECT_FALSE(solver::SomeCardCanNeverGoUp(designed.position));
    }
  }
}

// A card goes up by itself only when no card that could lie on it, or on what lies on it, is
// still in play: the other colour's foundations hold one lower, its colour's other foundation two
// lower. In draw three a waste card stays, as taking it changes the next cycle's groups.
TEST(SolverSafeMoves, ACardGoesUpByItselfOnlyWhenNoColumnCanNeedIt) {
  struct SafeCase {
    const char* name;
    std::array<std::uint8_t, 4> foundations;  // clubs, diamonds, hearts, spades
    bool onWaste;
    int drawMode;
    bool goesUp;
  };
  const std::vector<SafeCase> cases{
      {"both black fours and the three of hearts up", {4, 4, 3, 4}, false, 1, true},
      {"the four of clubs could go on it", {3, 4, 3, 4}, false, 1, false},
      {"the three of hearts could go on a black four on it", {4, 4, 2, 4}, false, 1, false},
      {"draw one, anywhere in the stock's ring", {4, 4, 3, 4}, true, 1, true},
      {"draw three, on the waste", {4, 4, 3, 4}, true, 3, false},
  };
  for (const SafeCase& safe : cases) {
    SCOPED_TRACE(safe.name);
    Position position;
    position.drawMode = safe.drawMode;
    position.foundations = safe.foundations;
    if (safe.onWaste) {
      position.waste.push_back(C("D5"));
      position.waste.push_back(C("SK"));
    } else {
      position.columns[2].cards.push_back(C("D5"));
    }
    solver::PlaySafeFoundationMoves(position, [](solver::Move) {});
    EXPECT_EQ(position.foundations[1], safe.goesUp ? 5 : 4);
  }
}

bool Offers(const solver::MoveList& moves, solver::Move move) {
  return std::find(moves.moves.begin(), moves.moves.begin() + moves.size, move) != moves.moves.begin() + moves.size;
}

// The card the last move put down does not move again at once: straight back gives the position
// before, and on, to a foundation or another column, gives what the last move could have given
// by itself. Every other move stays, and without the last move the card's moves are offered.
TEST(SolverMoves, TheCardTheLastMovePutDownDoesNotMoveAgainAtOnce) {
  struct AgainCase {
    const char* name;
    Position position;
    solver::Move last;
    Card use;
    std::vector<solver::Move> again;
    solver::Move other;
  };
  using solver::kFoundationPlace;
  using solver::kWastePlace;
  // The eight of spades came off the otherwise empty first column onto the nine of hearts; the
  // nine of diamonds takes it too, the spades are up to the seven, and the eight of clubs could
  // use the nine of hearts again.
  const Position eightMoved =
      Laid({0, 0, 0, 7}, {{1, 0, {"H9", "S8"}}, {2, 0, {"D9"}}, {3, 0, {"D7"}}, {4, 0, {"C8"}}}, {"CK"});
  // In draw one the five of hearts came from the stock's ring onto the six of spades, the hearts
  // up to the four: a step, searched for the moves that use it.
  const Position fiveFromTheRing = Laid({0, 0, 4, 0}, {{0, 0, {"S6", "H5"}}, {1, 0, {"C4"}}}, {"CK", "S4"});
  const std::vector<AgainCase> cases{
      {"a card moved between columns", eightMoved, {C("S8"), 0, 1}, solver::kNoCard,
       {{C("S8"), 1, 2}, {C("S8"), 1, kFoundationPlace}}, {C("D7"), 3, 1}},
      {"a card from the stock's ring", fiveFromTheRing, {C("H5"), kWastePlace, 0}, C("H5"),
       {{C("H5"), 0, kFoundationPlace}}, {C("C4"), 1, 0}},
  };
  for (const AgainCase& again : cases) {
    SCOPED_TRACE(again.name);
    solver::MoveList afterIt;
    solver::GenerateMoves(again.position, again.last, afterIt, solver::Pruning::Complete, again.use);
    solver::MoveList byItself;
    solver::GenerateMoves(again.position, std::nullopt, byItself, solver::Pruning::Complete, again.use);
    for (const solver::Move& move : again.again) {
      EXPECT_FALSE(Offers(afterIt, move)) << solver::NameOfCard(move.card) << " to " << int{move.to};
      EXPECT_TRUE(Offers(byItself, move)) << solver::NameOfCard(move.card) << " to " << int{move.to};
    }
    EXPECT_TRUE(Offers(afterIt, again.other));
  }
}

// A card at the end of a column that lies on a face-up card goes up as soon as it fits, when
// asked (the search asks), as it can come straight back down onto that card; the card
// it lay on may then follow it. A card that could not come back to where it lay stays.
TEST(SolverSafeMoves, ACardThatCanComeStraightBackGoesUpWhenAsked) {
  struct ComingBackCase {
    const char* name;
    LaidColumn column;
    solver::CardsThatCanComeBack comingBack;
    std::uint8_t clubsAfter;
    std::uint8_t diamondsAfter;
  };
  using solver::CardsThatCanComeBack;
  // Clubs to the five and diamonds to the six are up.
  const std::vector<ComingBackCase> cases{
      {"on a face-up card", {0, 0, {"H7", "C6"}}, CardsThatCanComeBack::GoUp, 6, 6},
      {"not asked", {0, 0, {"H7", "C6"}}, CardsThatCanComeBack::StayDown, 5, 6},
      {"on a face-down card", {0, 1, {"D7", "C6"}}, CardsThatCanComeBack::GoUp, 5, 6},
      {"alone in its column", {0, 0, {"C6"}}, CardsThatCanComeBack::GoUp, 5, 6},
      {"under a card that does not fit", {0, 0, {"H7", "C6", "H5"}}, CardsThatCanComeBack::GoUp, 5, 6},
      {"and the card it lay on after it", {0, 0, {"S8", "D7", "C6"}}, CardsThatCanComeBack::GoUp, 6, 7},
  };
  for (const ComingBackCase& comingBack : cases) {
    SCOPED_TRACE(comingBack.name);
    Position position = Laid({5, 6, 0, 0}, {comingBack.column}, {"CK"});
    solver::PlaySafeFoundationMoves(position, [](solver::Move) {}, comingBack.comingBack);
    EXPECT_EQ(position.foundations[0], comingBack.clubsAfter);
    EXPECT_EQ(position.foundations[1], comingBack.diamondsAfter);
  }
  // Up, the six of clubs comes back down onto the seven of hearts for the five of hearts.
  Position sixUp = Laid({5, 6, 0, 0}, {{0, 0, {"H7", "C6"}}, {1, 0, {"H5"}}}, {"CK"});
  solver::PlaySafeFoundationMoves(sixUp, [](solver::Move) {}, CardsThatCanComeBack::GoUp);
  solver::MoveList moves;
  solver::GenerateMoves(sixUp, std::nullopt, moves, solver::Pruning::Complete);
  EXPECT_TRUE(Offers(moves, {C("C6"), solver::kFoundationPlace, 0}));
}

// A run whose head lies on a face-up card goes onto that card's twin when the twin ends another
// column and comes first in the deck order (clubs before spades, diamonds before hearts): here
// onto the eight of clubs, or the eight of diamonds, alone in the second column.
TEST(SolverMoves, ARunOnTheSecondOfTwoTwinsGoesOntoTheFirstWhenItEndsAColumn) {
  struct TwinCase {
    const char* name;
    LaidColumn run;
    std::vector<const char*> second;
    std::optional<solver::Move> shift;
  };
  const std::vector<TwinCase> cases{
      {"a run on the eight of spades", {0, 0, {"S8", "H7", "C6"}}, {"C8"}, solver::Move{C("H7"), 0, 1}},
      {"the middle of a run on the nine of spades", {0, 0, {"S9", "H8", "C7"}}, {"D8"}, solver::Move{C("C7"), 0, 1}},
      {"the twin covered", {0, 0, {"S8", "H7"}}, {"C8", "D7"}, std::nullopt},
      {"on the first twin already", {0, 0, {"C8", "H7"}}, {"S8"}, std::nullopt},
      {"on a face-down eight", {0, 1, {"S8", "H7"}}, {"C8"}, std::nullopt},
  };
  for (const TwinCase& twin : cases) {
    SCOPED_TRACE(twin.name);
    const Position position = Laid({0, 0, 0, 0}, {twin.run, {1, 0, twin.second}}, {"CK"});
    EXPECT_EQ(solver::ShiftOntoTheFirstTwin(position), twin.shift);
  }
}

// After a card from the stock goes up, a move of column cards that does not use it could have
// been made before it, and is left out: here the seven of diamonds onto the eight of spades,
// the eight onto the nine of diamonds, and the three of clubs going up. The next card of its
// suit still goes up, a shift still goes, and so do the cards the stock brings up.
TEST(SolverMoves, AfterACardFromTheStockGoesUpOnlyWhatCouldNotHaveComeFirst) {
  using solver::kFoundationPlace;
  using solver::kWastePlace;
  // Clubs to the two and hearts to the five are up, the five just now from the stock.
  const Position fiveUp = Laid({2, 0, 5, 0},
                               {{0, 0, {"H6"}},
                                {1, 0, {"S8"}},
                                {2, 0, {"D7"}},
                                {3, 0, {"C3"}},
                                {4, 1, {"DK", "H9", "C8"}},
                                {5, 0, {"D9"}}},
                               {"S6"});
  const std::vector<solver::Move> leftOut{{C("D7"), 2, 1}, {C("S8"), 1, 5}, {C("C3"), 3, kFoundationPlace}};
  for (const int drawMode : {1, 3}) {
    SCOPED_TRACE(drawMode);
    Position position = fiveUp;
    position.drawMode = drawMode;
    const std::uint8_t draws = drawMode == 3 ? 1 : 0;
    const std::vector<solver::Move> stay{
        {C("H6"), 0, kFoundationPlace}, {C("C8"), 4, 5}, {C("S6"), kWastePlace, 2, draws}};
    solver::MoveList afterIt;
    solver::GenerateMoves(position, std::nullopt, afterIt, solver::Pruning::Complete, solver::kNoCard, C("H5"));
    solver::MoveList byItself;
    solver::GenerateMoves(position, std::nullopt, byItself, solver::Pruning::Complete);
    for (const solver::Move& move : leftOut) {
      EXPECT_FALSE(Offers(afterIt, move)) << solver::NameOfCard(move.card) << " to " << int{move.to};
      EXPECT_TRUE(Offers(byItself, move)) << solver::NameOfCard(move.card) << " to " << int{move.to};
    }
    for (const solver::Move& move : stay) {
      EXPECT_TRUE(Offers(afterIt, move)) << solver::NameOfCard(move.card) << " to " << int{move.to};
    }
  }
}
TEST(SolverDesigned, TheDrawThreeGroupsAreCutOnceACycle) {
  // Draw three with C9 C10 CJ CQ CK in the stock: groups C9 C10 CJ and CQ CK. Taking CJ and C10
  // off leaves C9 shown; the next draw sets it aside, and the recycle makes C9 CQ CK one group.
  Position position = ClubsLockedUnderTheTwo(3, 5);
  solver::DrawFromStock(position);
  ASSERT_EQ(position.waste.size, 3);
  EXPECT_EQ(position.waste.back(), C("CJ"));
  position.waste.pop_back();
  position.waste.pop_back();
  solver::DrawFromStock(position);
  EXPECT_EQ(position.setAside.size, 1);
  EXPECT_EQ(position.waste.back(), C("CK"));
  solver::DrawFromStock(position);
  EXPECT_TRUE(position.waste.empty());
  ASSERT_EQ(position.stock.size, 3);
  EXPECT_EQ(position.stock[0], C("C9"));
  EXPECT_EQ(position.stock[1], C("CQ"));
  EXPECT_EQ(position.stock[2], C("CK"));
}

// A stock of eight clubs, then some taps on it and some cards taken off the waste: 'd' taps,
// 't' takes the waste's top card, if there is one.
Position StockAfter(int drawMode, std::string_view steps) {
  Position position;
  position.drawMode = drawMode;
  for (int value = 3; value <= 10; ++value) {
    position.stock.push_back(solver::CardOf(0, value));
  }
  for (const char step : steps) {
    if (step == 'd') {
      solver::DrawFromStock(position);
    } else if (!position.waste.empty()) {
      position.waste.pop_back();
    }
  }
  return position;
}

template <std::size_t Capacity>
std::vector<Card> CardsInOrder(const solver::CardRow<Capacity>& row) {
  return {row.cards.begin(), row.cards.begin() + row.size};
}

::testing::AssertionResult SameCycle(const Position& left, const Position& right) {
  if (CardsInOrder(left.stock) == CardsInOrder(right.stock) && CardsInOrder(left.waste) == CardsInOrder(right.waste) &&
      CardsInOrder(left.setAside) == CardsInOrder(right.setAside)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "the stock, waste or set-aside cards differ";
}

Position AfterTaps(Position position, int taps) {
  for (int tap = 0; tap < taps; ++tap) {
    solver::DrawFromStock(position);
  }
  return position;
}

// Mid-cycle states of both kinds: groups as a recycle would cut them, and groups shifted by a
// card taken off the display.
const std::vector<std::string_view> kStockSteps{"", "d", "ddd", "dt", "dtt", "dttt", "ddtd", "dddd", "dddt", "dddddtt"};
constexpr int kTapsOverTwoCycles = 2 * (8 + 1) + 2;

TEST(SolverStock, ManyTapsAtOnceAreTheTapsOneByOne) {
  for (const int drawMode : {1, 3}) {
    for (const std::string_view steps : kStockSteps) {
      for (int taps = 0; taps <= kTapsOverTwoCycles; ++taps) {
        SCOPED_TRACE(::testing::Message() << "draw " << drawMode << ", '" << steps << "', " << taps << " taps");
        Position atOnce = StockAfter(drawMode, steps);
        solver::DrawTimes(atOnce, taps);
        EXPECT_TRUE(SameCycle(atOnce, AfterTaps(StockAfter(drawMode, steps), taps)));
      }
    }
  }
}

// In draw one a move from the waste names any card of the ring and stands for the taps that
// bring it up: the ring it leaves must be the one those taps and the move leave in the game.
TEST(SolverStock, APlayFromTheRingLeavesTheRingTheTapsLeave) {
  for (const std::string_view steps : kStockSteps) {
    const Position start = StockAfter(1, steps);
    std::vector<Card> ring = CardsInOrder(start.stock);
    for (const Card card : CardsInOrder(start.waste)) {
      ring.push_back(card);
    }
    for (const Card card : ring) {
      SCOPED_TRACE(::testing::Message() << "'" << steps << "', " << solver::NameOfCard(card));
      Position played = start;
      played.foundations[0] = static_cast<std::uint8_t>(solver::ValueOf(card) - 1);
      Position tapped = AfterTaps(played, solver::DrawsToReach(played, card));
      ASSERT_EQ(tapped.waste.back(), card);
      tapped.waste.pop_back();
      solver::Play(played, solver::Move{card, solver::kWastePlace, solver::kFoundationPlace});
      EXPECT_TRUE(SameCycle(played, tapped));
    }
  }
}

// In draw three the search never taps on its own: each card that taps bring up is one move. So
// every card any number of taps brings up must be offered with taps that leave the same stock
// once it is played, or the search would miss lines and could call a won deal lost.
TEST(SolverStock, DrawThreeOffersEveryCardTapsBringUp) {
  for (const std::string_view steps : kStockSteps) {
    SCOPED_TRACE(steps);
    const Position start = StockAfter(3, steps);
    const solver::CardsInReach reach = solver::DrawThreeCardsInReach(start);
    std::vector<Position> offered;
    for (std::size_t at = 0; at < reach.size; ++at) {
      Position played = AfterTaps(start, reach.cards[at].draws);
      ASSERT_FALSE(played.waste.empty());
      EXPECT_EQ(played.waste.back(), reach.cards[at].card);
      played.waste.pop_back();
      offered.push_back(played);
    }
    for (int taps = 0; taps <= kTapsOverTwoCycles; ++taps) {
      Position played = AfterTaps(start, taps);
      if (played.waste.empty()) {
        continue;
      }
      played.waste.pop_back();
      const bool isOffered = std::any_of(offered.begin(), offered.end(),
                                         [&played](const Position& other) { return SameCycle(played, other); });
      EXPECT_TRUE(isOffered) << "the card " << taps << " taps bring up";
    }
  }
}

// A draw-three stock whose groups are those a recycle would cut is keyed as the recycled
// stock; once a card taken off the display shifts the groups, it is a position of its own.
TEST(SolverStock, DrawThreeStockIsKeyedAsRecycledOnlyWhenItsGroupsAreTheRecycledOnes) {
  struct KeyCase {
    std::string_view steps;
    bool asRecycled;
  };
  const std::vector<KeyCase> cases{{"d", true}, {"ddd", true}, {"dddd", true}, {"dt", false}, {"ddtd", false}};
  for (const KeyCase& keyed : cases) {
    SCOPED_TRACE(keyed.steps);
    Position position = StockAfter(3, keyed.steps);
    position.columns[0].cards.push_back(C("SK"));
    Position recycled = position;
    solver::DrawTimes(recycled, static_cast<int>((recycled.stock.size + 2) / 3) + 1);
    ASSERT_TRUE(recycled.waste.empty() && recycled.setAside.empty());
    EXPECT_EQ(solver::KeyOf(position) == solver::KeyOf(recycled), keyed.asRecycled);
  }
}

// The draw-three deal of seed 335 is won within a few thousand positions by an order other
// than the first, which searches half a million positions and more without a win: won only if
// the quick search starts afresh. The answer is the same on every run, and plays to the win.
TEST(SolverFreshStart, ADealTheFirstOrderDoesNotWinIsWonAfterAFreshStart) {
  const Position start = Seeded(335, 3);
  const solver::Budget budget{.seconds = kNoTimeLimit, .positions = 200'000};
  const solver::Answer answer = solver::Solve(start, budget);
  ASSERT_EQ(answer.outcome, Outcome::Won);
  EXPECT_EQ(solver::Solve(start, budget).moves, answer.moves);
  TableGame game({.drawMode = 3, .seed = 335});
  ASSERT_TRUE(game.RunScript(SolutionScript(SolutionSteps(start, answer.moves))));
  EXPECT_TRUE(game.IsShown("winPanel"));
}

// Each of these draw-three deals is lost. The first two cannot be won even when any card of the
// stock can come up at any time, as in draw one: the draw-three search alone needs over a million
// positions for each, but the draw-one game is proven lost in a fraction of that. The other two
// can be won in draw one, which proves nothing of draw three: the draw-three search searches on,
// and proves them lost itself.
TEST(SolverDrawOneGame, ADrawThreeDealIsProvenLostThereOnlyWhenItCannotBeWon) {
  struct DealCase {
    std::uint64_t seed;
    Outcome inDrawOne;
  };
  const std::vector<DealCase> cases{
      {17, Outcome::Unwinnable}, {625, Outcome::Unwinnable}, {157, Outcome::Won}, {244, Outcome::Won}};
  const solver::Budget budget{.seconds = kNoTimeLimit, .positions = 400'000};
  for (const DealCase& deal : cases) {
    SCOPED_TRACE(deal.seed);
    EXPECT_EQ(solver::Solve(Seeded(deal.seed, 1), budget).outcome, deal.inDrawOne);
    EXPECT_EQ(solver::Solve(Seeded(deal.seed, 3), budget).outcome, Outcome::Unwinnable);
  }
}

TEST(SolverBudget, ASpentBudgetIsUndecidedAndNamesWhatRanOut) {
  std::atomic<bool> cancelled{true};
  struct BudgetCase {
    const char* name;
    solver::Budget budget;
    solver::Limit limit;
  };
  const std::vector<BudgetCase> cases{
      {"positions", {.positions = 20}, solver::Limit::Positions},
      {"time", {.seconds = 0}, solver::Limit::Time},
      {"cancelled", {.cancel = &cancelled}, solver::Limit::Cancelled},
  };
  // A deal whose search needs more positions than the smallest budget allows.
  const Position start = Seeded(3, 3);
  for (const BudgetCase& spent : cases) {
    SCOPED_TRACE(spent.name);
    const solver::Answer answer = solver::Solve(start, spent.budget);
    EXPECT_EQ(answer.outcome, Outcome::Undecided);
    EXPECT_EQ(answer.limit, spent.limit);
    EXPECT_TRUE(answer.moves.empty());
  }
}

TEST(SolveCommand, PrintsTheAnswerAndWritesAWinningScript) {
  TemporaryDirectory directory;
  const std::string script = (directory.path() / "win.txt").string();
  const ProcessResult result = RunGame("--solve --seed 5 --draw 1 --solution-script " + script);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const nlohmann::json answer = nlohmann::json::parse(result.output);
  ASSERT_EQ(answer["outcome"], "won");
  EXPECT_EQ(answer["moveCount"], answer["moves"].size());
  EXPECT_GT(answer["positions"], 0);

  SaveConsentUnlessSaved(directory.path() / "data");
  const ProcessResult played =
      RunGame("--headless --seed 5 --data-dir " + (directory.path() / "data").string() + " --script " + script +
              " --dump " + (directory.path() / "end.json").string());
  ASSERT_EQ(played.exitCode, 0) << played.output;
  std::ifstream dump(directory.path() / "end.json");
  const nlohmann::json end = nlohmann::json::parse(dump);
  for (const auto& foundation : end["tops"]) {
    EXPECT_EQ(foundation.size(), 13U);
  }
}

TEST(SolveCommand, RefusesBadCombinations) {
  for (const std::string& arguments : std::vector<std::string>{"--solve", "--solve --seed 1 --deck " + std::string(51, ','), "--solve --seed 1 --draw 2", "--draw 3",
        "--solution-script x.txt", "--solve --seed 1 --headless", "--solve --seed 1 --solve-seconds 0",
        "--solve --seed 1 --solve-seconds nan"}) {
    SCOPED_TRACE(arguments);
    const ProcessResult result = RunGame(arguments);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.output.find("klondike:"), std::string::npos);
  }
}

}  // namespace
}  // namespace klondike
