// The cost of the undo history: one snapshot of a table in play, one undo with its rebuild of
// every card object, and the memory a snapshot holds, from which a long game's history can be
// sized (bytesPer1000Moves).
#include <benchmark/benchmark.h>

#include "moves/UserInput.h"
#include "table/Solitaire.h"
#include "tests/support/TableGame.h"
#include "undo/TableSnapshot.h"

namespace klondike {
namespace {

constexpr int kDrawsBeforeMeasuring = 10;
constexpr double kMovesInALongGame = 1000;

GameSetup SeededSetup() {
  GameSetup setup;
  setup.seed = 7;
  return setup;
}

// A seeded table after the deal with ten cards drawn, as a game in play has it: the real game's
// scene, past the consent a returning player has given.
class TableInPlay {
 public:
  TableInPlay() : game_(SeededSetup()) {
    game_.FinishDeal();
    for (int draw = 0; draw < kDrawsBeforeMeasuring; ++draw) {
      (void)game_.TapStock();
      game_.Settle();
    }
  }

  void RunFrames(int count) { game_.RunFrames(count); }

  [[nodiscard]] Solitaire& table() { return game_.table(); }
  [[nodiscard]] UserInput& handler() { return game_.handler(); }

 private:
  TableGame game_;
};

std::size_t BytesOf(const Move& snapshot) {
  std::size_t bytes = sizeof(Move) + snapshot.deckCards.HeapBytes() + snapshot.onDisplay.HeapBytes() +
                      snapshot.discardPile.HeapBytes() + snapshot.deckTrips.HeapBytes();
  for (const CardCodes& pile : snapshot.bottoms) {
    bytes += pile.HeapBytes();
  }
  for (const CardCodes& pile : snapshot.tops) {
    bytes += pile.HeapBytes();
  }
  return bytes;
}

void Snapshot(benchmark::State& state) {
  TableInPlay game;
  for (auto step : state) {
    Move snapshot = CaptureTable(game.table());
    benchmark::DoNotOptimize(snapshot);
  }
  const auto bytes = static_cast<double>(BytesOf(CaptureTable(game.table())));
  state.counters["bytes"] = bytes;
  state.counters["bytesPer1000Moves"] = bytes * kMovesInALongGame;
}
BENCHMARK(Snapshot);

// Each undo takes back a snapshot of the table as it stands, so every round rebuilds the same
// table; the frame that removes the old card objects is left out of the time.
void UndoWithRebuild(benchmark::State& state) {
  TableInPlay game;
  for (auto step : state) {
    state.PauseTiming();
    game.handler().moves.push_back(CaptureTable(game.table()));
    state.ResumeTiming();
    game.handler().Undo();
    state.PauseTiming();
    game.RunFrames(1);
    state.ResumeTiming();
  }
}
BENCHMARK(UndoWithRebuild);

}  // namespace
}  // namespace klondike
