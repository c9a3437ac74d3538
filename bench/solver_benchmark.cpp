// The solver over the first deals of seeds 1 to N, in each draw mode, at the budget the game
// gives it: the share won, proven unwinnable and undecided, and the time to an answer at the
// median, the 90th and the 99th percentile. Run with --benchmark_filter to pick a mode.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <vector>

#include "solver/Solver.h"
#include "table/Shuffle.h"

namespace {

using klondike::solver::Outcome;

double Percentile(std::vector<double> sorted, double share) {
  const auto at = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[at];
}

double PeakMemoryMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void SolveSeededDeals(benchmark::State& state) {
  const int drawMode = static_cast<int>(state.range(0));
  const auto deals = static_cast<std::uint64_t>(state.range(1));
  std::vector<double> seconds;
  std::array<int, 3> outcomes{};
  std::uint64_t positions = 0;
  for (auto _ : state) {
    seconds.clear();
    outcomes = {};
    for (std::uint64_t seed = 1; seed <= deals; ++seed) {
      const auto order = klondike::solver::CardsNamed(klondike::FirstDealOrder(seed));
      const klondike::solver::Answer answer = klondike::solver::Solve(klondike::solver::DealtPosition(*order, drawMode));
      seconds.push_back(answer.seconds);
      ++outcomes[static_cast<std::size_t>(answer.outcome)];
      positions += answer.positions;
    }
  }
  std::sort(seconds.begin(), seconds.end());
  const auto share = [deals](int count) { return 100.0 * count / static_cast<double>(deals); };
  state.counters["won_%"] = share(outcomes[static_cast<std::size_t>(Outcome::Won)]);
  state.counters["unwinnable_%"] = share(outcomes[static_cast<std::size_t>(Outcome::Unwinnable)]);
  state.counters["undecided_%"] = share(outcomes[static_cast<std::size_t>(Outcome::Undecided)]);
  state.counters["median_ms"] = 1000 * Percentile(seconds, 0.5);
  state.counters["p90_ms"] = 1000 * Percentile(seconds, 0.9);
  state.counters["p99_ms"] = 1000 * Percentile(seconds, 0.99);
  state.counters["max_ms"] = 1000 * seconds.back();
  state.counters["positions_per_deal"] = static_cast<double>(positions) / static_cast<double>(deals);
  state.counters["peak_memory_MB"] = PeakMemoryMegabytes();
}

BENCHMARK(SolveSeededDeals)
    ->ArgNames({"draw", "deals"})
    ->Args({1, 1000})
    ->Args({3, 1000})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// A quick look on fewer deals.
BENCHMARK(SolveSeededDeals)->Name("SolveSeededDealsQuick")->ArgNames({"draw", "deals"})->Args({1, 100})->Args({3, 100})->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
