#include <gtest/gtest.h>

#include <random>

#include "cards/Selectable.h"
#include "moves/UserInput.h"
#include "platform/Scene.h"
#include "tests/support/TableGame.h"
#include "tests/support/TableInvariants.h"

namespace klondike {
namespace {

constexpr int kGamesPerBlock = 3;
constexpr int kActionsPerGame = 250;
constexpr int kLongestPause = 12;

enum class PlayStarts { AfterTheDeal, DuringTheDeal };

struct PlayBlock {
  std::int32_t drawMode;
  std::uint64_t firstSeed;
  PlayStarts start = PlayStarts::AfterTheDeal;

  friend std::ostream& operator<<(std::ostream& stream, const PlayBlock& block) {
    return stream << "draw " << block.drawMode << " from seed " << block.firstSeed;
  }
};

// The deal lays out a card a frame; until it has ended some column cards have no object yet.
constexpr std::int64_t kLastDealFrame = 40;

// What a frame did to the history: one snapshot per stock tap and per move, one taken back per
// undo that had something to undo.
class HistoryWatch {
 public:
  explicit HistoryWatch(const TableGame& game) : game_(&game) { Note(); }

  [[nodiscard]] ::testing::AssertionResult CheckFrame() {
    const std::size_t history = game_->handler().moves.size();
    const std::vector<std::string> clips = game_->engine().playedClips().Since(clipsSeen_);
    const auto newClips = [&](const char* clip) { return std::count(clips.begin(), clips.end(), clip); };
    const auto draws = static_cast<std::size_t>(newClips("card1"));
    const auto moves = static_cast<std::size_t>(newClips("cardStack"));
    const std::size_t undone = newClips("undo") > 0 && history_ > 0 ? 1 : 0;
    const std::size_t expected = history_ - undone + draws + moves;
    Note();
    if (history != expected) {
      return ::testing::AssertionFailure() << "the history holds " << history << " snapshots, " << expected
                                           << " expected";
    }
    return ::testing::AssertionSuccess();
  }

 private:
  void Note() {
    history_ = game_->handler().moves.size();
    clipsSeen_ = game_->engine().playedClips().added();
  }

  const TableGame* game_;
  std::size_t history_ = 0;
  std::size_t clipsSeen_ = 0;
};

// Plays as a careless player would: mostly at cards that show (face-up cards, the ends of the
// columns, the waste and foundation tops), sometimes anywhere, at any pace, with undo now and then.
class RandomPlayer {
 public:
  RandomPlayer(TableGame& game, std::uint64_t seed) : game_(&game), random_(seed) {}

  void Act() {
    const int roll = Pick(100);
    if (roll < 25) {
      const std::string card = Any(FaceUpCards());
      std::ignore = game_->RunScript("tap-card " + card + "\ntap-card " + card);
    } else if (roll < 50) {
      std::ignore = game_->TapCard(Any(FaceUpCards()));
      game_->RunFrames(Pick(kLongestPause + 1));
      std::ignore = Pick(3) == 0 ? game_->TapObject(Any(Anchors())) : game_->TapCard(Any(PileEnds()));
    } else if (roll < 65) {
      std::ignore = game_->TapCard(Any(AllCards()));
    } else if (roll < 80) {
      std::ignore = game_->TapStock();
    } else if (roll < 86) {
      std::ignore = game_->Press("undo");
    } else if (roll < 90) {
      if (game_->IsShown("autoCompleteButton")) {
        std::ignore = game_->Press("autocomplete");
      }
    } else {
      std::ignore = Pick(2) == 0 ? game_->TapObject("Table") : game_->TapObject(Any(Anchors()));
    }
    game_->RunFrames(Pick(kLongestPause + 1));
  }

 private:
  int Pick(std::size_t count) { return std::uniform_int_distribution<int>(0, static_cast<int>(count) - 1)(random_); }

  std::string Any(const std::vector<std::string>& names) {
    return names.empty() ? std::string("CA") : names[static_cast<std::size_t>(Pick(names.size()))];
  }

  [[nodiscard]] std::vector<std::string> AllCards() const {
    std::vector<std::string> names;
    for (const platform::GameObject* card : game_->engine().scene().FindAllWithTag("Card")) {
      names.push_back(card->name());
    }
    return names;
  }

  [[nodiscard]] std::vector<std::string> FaceUpCards() const {
    std::vector<std::string> names;
    for (const std::string& name : AllCards()) {
      if (game_->Record(name).faceUp) {
        names.push_back(name);
      }
    }
    return names;
  }

  [[nodiscard]] std::vector<std::string> PileEnds() const {
    std::vector<std::string> names;
    for (int column = 0; column < 7; ++column) {
      if (!game_->Column(column).empty()) {
        names.push_back(game_->Column(column).back());
      }
    }
    for (int foundation = 0; foundation < 4; ++foundation) {
      if (!game_->Foundation(foundation).empty()) {
        names.push_back(game_->Foundation(foundation).back());
      }
    }
    return names;
  }

  [[nodiscard]] static std::vector<std::string> Anchors() {
    std::vector<std::string> names;
    for (int column = 0; column < 7; ++column) {
      names.push_back("Column" + std::to_string(column));
    }
    for (int foundation = 0; foundation < 4; ++foundation) {
      names.push_back("Foundation" + std::to_string(foundation));
    }
    return names;
  }

  TableGame* game_;
  std::mt19937_64 random_;
};

class RandomPlay : public ::testing::TestWithParam<PlayBlock> {};

TEST_P(RandomPlay, KeepsEveryCardInOnePlaceWithOneObjectAndRecordsEveryDrawAndMove) {
  for (std::uint64_t seed = GetParam().firstSeed; seed < GetParam().firstSeed + kGamesPerBlock; ++seed) {
    TableGame game({.deck = std::nullopt, .drawMode = GetParam().drawMode, .seed = seed});
    if (GetParam().start == PlayStarts::AfterTheDeal) {
      game.FinishDeal();
    }
    HistoryWatch history(game);
    std::string fault;
    game.AfterEveryFrame([&] {
      if (!fault.empty()) {
        return;
      }
      const bool dealt = game.engine().clock().frame() > kLastDealFrame;
      for (const ::testing::AssertionResult& check :
           {EveryCardIsInOnePlace(game), dealt ? EveryTableCardHasOneObject(game) : ::testing::AssertionSuccess(),
            history.CheckFrame()}) {
        if (!check) {
          fault = std::string(check.message()) + " at frame " + std::to_string(game.engine().clock().frame());
          return;
        }
      }
    });
    RandomPlayer player(game, seed);
    for (int action = 0; action < kActionsPerGame && fault.empty(); ++action) {
      player.Act();
    }
    EXPECT_EQ(fault, "") << "draw " << GetParam().drawMode << ", seed " << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(Games, RandomPlay,
                         ::testing::Values(PlayBlock{1, 1}, PlayBlock{1, 4}, PlayBlock{1, 7}, PlayBlock{1, 10},
                                           PlayBlock{3, 1}, PlayBlock{3, 4}, PlayBlock{3, 7}, PlayBlock{3, 10},
                                           PlayBlock{1, 20, PlayStarts::DuringTheDeal},
                                           PlayBlock{3, 20, PlayStarts::DuringTheDeal}),
                         [](const auto& info) {
                           return "Draw" + std::to_string(info.param.drawMode) + "Seeds" +
                                  std::to_string(info.param.firstSeed) +
                                  (info.param.start == PlayStarts::DuringTheDeal ? "DuringTheDeal" : "");
                         });

}  // namespace
}  // namespace klondike
