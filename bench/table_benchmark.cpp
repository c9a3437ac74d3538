#include <benchmark/benchmark.h>

#include "table/Solitaire.h"
#include "tests/support/TableGame.h"

namespace klondike {
namespace {

constexpr double kFrameLength = 1.0 / 60.0;

// One frame of a dealt table at rest: the every-frame hooks of 28 cards and the table.
void OneFrameOfADealtTable(benchmark::State& state) {
  TableGame game;
  game.FinishDeal();
  for (auto _ : state) {
    game.engine().RunFrame(kFrameLength);
  }
}
BENCHMARK(OneFrameOfADealtTable);

// A whole deal: the scene loaded, the deck shuffled and sorted, and the frames of the deal task.
void AWholeDeal(benchmark::State& state) {
  for (auto _ : state) {
    TableGame game;
    game.FinishDeal();
    benchmark::DoNotOptimize(game.table().deck.data());
  }
}
BENCHMARK(AWholeDeal)->Unit(benchmark::kMicrosecond);

// Drawing the whole stock and recycling it, draw one.
void ACycleOfDraws(benchmark::State& state) {
  TableGame game;
  game.FinishDeal();
  for (auto _ : state) {
    for (int tap = 0; tap < 25; ++tap) {
      game.table().DealFromDeck();
      game.engine().RunFrame(kFrameLength);
    }
  }
}
BENCHMARK(ACycleOfDraws)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace klondike
