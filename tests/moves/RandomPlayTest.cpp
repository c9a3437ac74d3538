#include <gtest/gtest.h>

#include <array>
#include <random>

#include "cards/Selectable.h"
#include "moves/UserInput.h"
#include "platform/Scene.h"
#include "tests/support/TableGame.h"
#include "tests/support/TableInvariants.h"

namespace klondike {
namespace {

// The sanitizer build plays less, since every frame costs it some twenty-five times as much.
#ifdef KLONDIKE_SHORT_RANDOM_PLAY
constexpr int kGamesPerBlock = 1;
constexpr int kActionsPerGame = 125;
#else
constexpr int kGamesPerBlock = 3;
constexpr int kActionsPerGame = 250;
#endif
// Half the pauses are this short, so that taps land while cards still slide; the others let
// slides and the double-tap window run out.
constexpr int kShortPauses = 4;
constexpr int kLongestPause = 20;
// Play stops this often for the slides to end, and the table's layout is checked.
constexpr int kActionsBetweenRests = 25;
// Longer than auto-complete takes to play a whole table and than any message stays.
constexpr double kLongestRest = 20.0;

enum class PlayStarts { AfterTheDeal, DuringTheDeal };

struct PlayBlock {
  std::int32_t drawMode;
  std::uint64_t firstSeed;
  PlayStarts start = PlayStarts::AfterTheDeal;

  friend std::ostream& operator<<(std::ostream& stream, const PlayBlock& block) {
    return stream << "draw " << block.drawMode << " from seed " << block.firstSeed;
  }
};

// Each game of a block plays at the next of these frame lengths, as a window's frames differ.
constexpr std::array<double, 3> kFrameLengths{1.0 / 60, 1.0 / 144, 1.0 / 30};

// What a frame did to the history: one snapshot per stock tap and per move, one taken back per
// undo that had something to undo.
class HistoryWatch {
 public:
  explicit HistoryWatch(const TableGame& game) : game_(&game) { Note(); }

  [[nodiscard]] ::testing::AssertionResult CheckFrame() {
    // A restart starts a new game with a history of its own.
    if (game_->handler().gameObject().id() != handler_) {
      Note();
      return ::testing::AssertionSuccess();
    }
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
    handler_ = game_->handler().gameObject().id();
    history_ = game_->handler().moves.size();
    clipsSeen_ = game_->engine().playedClips().added();
  }

  const TableGame* game_;
  platform::ObjectId handler_ = platform::kNoObject;
  std::size_t history_ = 0;
  std::size_t clipsSeen_ = 0;
};

// Plays as a careless player would: mostly at cards that show (face-up cards, the ends of the
// piles, the waste's top card), sometimes anywhere, at any pace, by taps, drags and keys, with undo
// now and then, and now and then in a flurry of draws, undos and moves a few frames apart.
class RandomPlayer {
 public:
  RandomPlayer(TableGame& game, std::uint64_t seed) : game_(&game), random_(seed) {}

  void Act() {
    if (IsAdvertOnShow() && Pick(3) == 0) {
      EndAdvert();
    }
    const int roll = Pick(100);
    if (roll < 3) {
      // Dimmed while no video is ready; taken by the advert's backdrop while one shows.
      std::ignore = game_->Press(Pick(2) == 0 ? "hint" : "reveal");
    } else if (roll < 4) {
      game_->engine().ReloadScene();
    } else if (roll < 15) {
      DoubleTap(Any(FaceUpCards()));
    } else if (roll < 35) {
      SelectAndPlace(Any(FaceUpCards()), Pause());
    } else if (roll < 45) {
      std::ignore = game_->TapCard(Any(AllCards()));
    } else if (roll < 58) {
      std::ignore = game_->TapStock();
    } else if (roll < 65) {
      std::ignore = game_->Press("undo");
    } else if (roll < 68) {
      if (game_->IsShown("autoCompleteButton")) {
        std::ignore = game_->Press("autocomplete");
      }
    } else if (roll < 75) {
      std::ignore = Pick(2) == 0 ? game_->TapObject("Table") : game_->TapObject(Any(Anchors()));
    } else if (roll < 80) {
      Drag(Any(FaceUpCards()));
    } else if (roll < 86) {
      PressKeys();
    } else {
      Flurry();
    }
    game_->RunFrames(Pause());
  }

 private:
  [[nodiscard]] bool IsAdvertOnShow() const { return game_->engine().adverts()->Report().showing.has_value(); }

  // The close control shows only once the advert has run; until then a press on it fails.
  void EndAdvert() {
    const int roll = Pick(4);
    std::ignore = game_->Press(roll < 2 ? "ad-finish" : roll == 2 ? "ad-skip" : "ad-fail");
  }

  void DoubleTap(const std::string& card) { std::ignore = game_->RunScript("tap-card " + card + "\ntap-card " + card); }

  void SelectAndPlace(const std::string& card, int pause) {
    std::ignore = game_->TapCard(card);
    game_->RunFrames(pause);
    std::ignore = Pick(2) == 0 ? game_->TapObject(Any(Anchors())) : game_->TapCard(Any(PileEnds()));
  }

  // Onto the end of a pile or an empty pile's place, or anywhere.
  void Drag(const std::string& card) {
    const int roll = Pick(3);
    if (roll == 0) {
      std::ignore = game_->RunScript("drag-card-to " + card + " " + Any(PileEnds()));
    } else if (roll == 1) {
      std::ignore = game_->RunScript("drag-card-to " + card + " " + Any(Anchors()));
    } else {
      std::ignore = game_->RunScript("drag-card " + card + " " + std::to_string(Pick(11) - 5) + " " +
                                     std::to_string(Pick(19) - 9));
    }
  }

  // A few keys of keyboard play, a frame apart: the ring wanders and taps, draws and undoes.
  void PressKeys() {
    static const std::vector<std::string> kKeys{"Left", "Right", "Up",     "Down",     "Return",
                                                "Space", "D",    "U",      "Backspace"};
    const int presses = 1 + Pick(4);
    for (int press = 0; press < presses; ++press) {
      std::ignore = game_->RunScript("key " + Any(kKeys));
    }
  }

  void Flurry() {
    const int steps = 3 + Pick(4);
    for (int step = 0; step < steps; ++step) {
      const int roll = Pick(5);
      if (roll == 0) {
        std::ignore = game_->TapStock();
      } else if (roll == 1) {
        std::ignore = game_->Press("undo");
      } else if (roll == 2) {
        DoubleTap(Any(PileEnds()));
      } else if (roll == 3) {
        Drag(Any(FaceUpCards()));
      } else {
        // Often a foundation card: also one that a card played a moment ago is still sliding onto.
        SelectAndPlace(Any(Pick(2) == 0 ? FaceUpCards() : FoundationCards()), Pick(kShortPauses));
      }
      game_->RunFrames(Pick(kShortPauses));
    }
  }

  int Pause() { return Pick(2) == 0 ? Pick(kShortPauses) : kShortPauses + Pick(kLongestPause - kShortPauses + 1); }

  int Pick(std::size_t count) { return std::uniform_int_distribution<int>(0, static_cast<int>(count) - 1)(random_); }

  std::string Any(const std::vector<std::string>& names) {
    return names.empty() ? std::string("CA") : names[static_cast<std::size_t>(Pick(names.size()))];
  }

  [[nodiscard]] std::vector<std::string> AllCards() const { return game_->CardObjectNames(); }

  [[nodiscard]] std::vector<std::string> FaceUpCards() const {
    std::vector<std::string> names;
    for (const std::string& name : AllCards()) {
      if (game_->Record(name).faceUp) {
        names.push_back(name);
      }
    }
    return names;
  }

  [[nodiscard]] std::vector<std::string> FoundationCards() const {
    std::vector<std::string> names;
    for (int foundation = 0; foundation < 4; ++foundation) {
      names.insert(names.end(), game_->Foundation(foundation).begin(), game_->Foundation(foundation).end());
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
    if (const Pile& waste = game_->table().tripsOnDisplay; !waste.empty()) {
      names.push_back(waste.back());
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

// The win check runs until the game is won; every other task ends once play stops.
std::size_t LongLivedTasks(const TableGame& game) { return game.IsShown("winPanel") ? 0 : 1; }

// Lets the slides, messages and auto-complete end, then checks that nothing else still runs and
// that every card lies in its place.
::testing::AssertionResult RestAndCheck(TableGame& game) {
  const double until = game.engine().clock().time() + kLongestRest;
  game.Settle();
  while (game.engine().tasks().RunningCount() > LongLivedTasks(game) && game.engine().clock().time() < until) {
    game.RunFrames(1);
  }
  if (const std::size_t running = game.engine().tasks().RunningCount(); running != LongLivedTasks(game)) {
    return ::testing::AssertionFailure() << running << " tasks still run once play has stopped, "
                                         << LongLivedTasks(game) << " expected";
  }
  if (::testing::AssertionResult placed = EveryCardLiesWhereItsPileLaysIt(game); !placed) {
    return placed;
  }
  return EveryPileShowsItsLastCard(game);
}

class RandomPlay : public ::testing::TestWithParam<PlayBlock> {};

TEST_P(RandomPlay, KeepsTheTableWholeAndEveryCardInItsPlaceAndRecordsEveryDrawAndMove) {
  for (std::uint64_t seed = GetParam().firstSeed; seed < GetParam().firstSeed + kGamesPerBlock; ++seed) {
    const double frameLength = kFrameLengths[seed % kFrameLengths.size()];
    TableGame game({.deck = std::nullopt, .drawMode = GetParam().drawMode, .seed = seed, .frameLength = frameLength});
    if (GetParam().start == PlayStarts::AfterTheDeal) {
      game.FinishDeal();
    }
    HistoryWatch history(game);
    std::string fault;
    game.AfterEveryFrame([&] {
      // A restart's new table has its first frame only on the frame after the reload.
      if (!fault.empty() || !game.table().HasStarted()) {
        return;
      }
      // Until the deal has ended some column cards have no object yet.
      const bool dealt = !game.table().IsDealing();
      for (const ::testing::AssertionResult& check :
           {EveryCardIsInOnePlace(game), EveryFoundationBuildsUpFromItsAce(game),
            dealt ? EveryTableCardHasOneObject(game) : ::testing::AssertionSuccess(),
            dealt ? EveryColumnBuildsDownInAlternatingColours(game) : ::testing::AssertionSuccess(),
            history.CheckFrame()}) {
        if (!check) {
          fault = std::string(check.message()) + " at frame " + std::to_string(game.engine().clock().frame());
          return;
        }
      }
    });
    RandomPlayer player(game, seed);
    for (int action = 1; action <= kActionsPerGame && fault.empty(); ++action) {
      player.Act();
      if (action % kActionsBetweenRests == 0 && fault.empty()) {
        if (::testing::AssertionResult rested = RestAndCheck(game); !rested) {
          fault = std::string(rested.message()) + " after action " + std::to_string(action);
        }
      }
    }
    EXPECT_EQ(fault, "") << "draw " << GetParam().drawMode << ", seed " << seed << ", frames of " << frameLength
                         << " s";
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
