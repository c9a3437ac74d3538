#include <gtest/gtest.h>

#include <random>

#include "cards/Selectable.h"
#include "tests/support/TableGame.h"
#include "tests/support/TableInvariants.h"

namespace klondike {
namespace {

#ifdef KLONDIKE_SHORT_RANDOM_PLAY
constexpr int kActionsPerGame = 150;
#else
constexpr int kActionsPerGame = 400;
#endif
constexpr int kLongestPause = 24;

struct MouseBlock {
  std::int32_t drawMode;
  std::uint64_t seed;
};

// Clicks as a careless player would: mostly at face-up cards, in pairs quick and slow, and at
// the stock, the anchors, the table and any card.
class RandomClicker {
 public:
  RandomClicker(TableGame& game, std::uint64_t seed) : game_(&game), random_(seed) {}

  void Act() {
    const int roll = Pick(100);
    if (roll < 20) {
      const std::string card = Any(FaceUpCards());
      std::ignore = game_->RunScript("click-card " + card + "\nclick-card " + card);
    } else if (roll < 55) {
      std::ignore = game_->RunScript("click-card " + Any(FaceUpCards()));
      game_->RunFrames(Pick(kLongestPause));
      std::ignore = game_->RunScript("click-card " + Any(FaceUpCards()));
    } else if (roll < 70) {
      std::ignore = game_->RunScript("click-card " + Any(game_->CardObjectNames()));
    } else if (roll < 85) {
      std::ignore = game_->RunScript("click-object StockButton");
    } else {
      const int anchor = Pick(12);
      const std::string name = anchor < 7    ? "Column" + std::to_string(anchor)
                               : anchor < 11 ? "Foundation" + std::to_string(anchor - 7)
                                             : std::string("Table");
      std::ignore = game_->RunScript("click-object " + name);
    }
    game_->RunFrames(Pick(kLongestPause));
  }

 private:
  int Pick(std::size_t count) { return std::uniform_int_distribution<int>(0, static_cast<int>(count) - 1)(random_); }

  std::string Any(const std::vector<std::string>& names) {
    return names.empty() ? std::string("CA") : names[static_cast<std::size_t>(Pick(names.size()))];
  }

  [[nodiscard]] std::vector<std::string> FaceUpCards() const {
    std::vector<std::string> names;
    for (const std::string& name : game_->CardObjectNames()) {
      if (game_->Record(name).faceUp) {
        names.push_back(name);
      }
    }
    return names;
  }

  TableGame* game_;
  std::mt19937_64 random_;
};

class MouseRandomPlay : public ::testing::TestWithParam<MouseBlock> {};

// The mouse handler keeps the moved card's name in no pile, so the table is checked the way a
// mouse game keeps it: every card in one place (a pile or, once moved, its card object), every
// foundation built up from its ace, and never two cards lying on one card.
TEST_P(MouseRandomPlay, KeepsEveryCardInOnePlaceAndNeverPutsTwoCardsOnOne) {
  TableGame game({.drawMode = GetParam().drawMode, .seed = GetParam().seed, .input = InputHandler::Mouse});
  game.FinishDeal();
  std::string fault;
  game.AfterEveryFrame([&] {
    if (!fault.empty()) {
      return;
    }
    for (const ::testing::AssertionResult& check : {EveryCardIsInOnePlace(game), EveryTableCardHasOneObject(game),
                                                    EveryFoundationBuildsUpFromItsAce(game), NoCardHoldsTwoCards(game)}) {
      if (!check) {
        fault = std::string(check.message()) + " at frame " + std::to_string(game.engine().clock().frame());
        return;
      }
    }
  });
  RandomClicker player(game, GetParam().seed);
  for (int action = 0; action < kActionsPerGame && fault.empty(); ++action) {
    player.Act();
  }
  EXPECT_EQ(fault, "");
}

INSTANTIATE_TEST_SUITE_P(Games, MouseRandomPlay,
                         ::testing::Values(MouseBlock{1, 1}, MouseBlock{1, 2}, MouseBlock{3, 1}, MouseBlock{3, 2}),
                         [](const auto& info) {
                           return "Draw" + std::to_string(info.param.drawMode) + "Seed" +
                                  std::to_string(info.param.seed);
                         });

}  // namespace
}  // namespace klondike
