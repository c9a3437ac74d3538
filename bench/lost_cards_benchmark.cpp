// The bound that shows a position lost without searching it, over the positions of seeded
// random playouts in each draw mode: every position met on the way and every position one move
// off it, as the search meets them, up to the first that the bound calls lost. Most of them
// are not lost, so that the bound runs until every card can go up, as in most of the search.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "solver/LostCards.h"
#include "solver/Rules.h"
#include "table/Shuffle.h"

namespace {

using klondike::solver::Position;

constexpr std::uint64_t kPlayouts = 60;
constexpr int kMovesAtMost = 200;

void AddPlayout(std::vector<Position>& positions, std::uint64_t seed, int drawMode) {
  std::mt19937_64 choices(seed);
  Position position =
      klondike::solver::DealtPosition(*klondike::solver::CardsNamed(klondike::FirstDealOrder(seed)), drawMode);
  for (int played = 0; played < kMovesAtMost; ++played) {
    positions.push_back(position);
    if (klondike::solver::SomeCardCanNeverGoUp(position)) {
      return;
    }
    klondike::solver::MoveList moves;
    klondike::solver::GenerateMoves(position, std::nullopt, moves);
    if (moves.size == 0) {
      return;
    }
    for (std::size_t at = 0; at < moves.size; ++at) {
      Position next = position;
      klondike::solver::Play(next, moves.moves[at]);
      positions.push_back(next);
    }
    klondike::solver::Play(position, moves.moves[choices() % moves.size]);
    klondike::solver::PlaySafeFoundationMoves(position, [](klondike::solver::Move) {});
  }
}

void BoundOverPlayouts(benchmark::State& state) {
  const int drawMode = static_cast<int>(state.range(0));
  std::vector<Position> positions;
  for (std::uint64_t seed = 1; seed <= kPlayouts; ++seed) {
    AddPlayout(positions, seed, drawMode);
  }
  std::size_t lost = 0;
  for (auto _ : state) {
    lost = 0;
    for (const Position& position : positions) {
      lost += klondike::solver::SomeCardCanNeverGoUp(position) ? 1 : 0;
    }
    benchmark::DoNotOptimize(lost);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * positions.size()));
  state.counters["positions"] = static_cast<double>(positions.size());
  state.counters["lost_%"] = 100.0 * static_cast<double>(lost) / static_cast<double>(positions.size());
}

BENCHMARK(BoundOverPlayouts)->ArgNames({"draw"})->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
