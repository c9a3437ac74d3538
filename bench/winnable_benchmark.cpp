// How long a player who asks for a new game waits for a winnable deal. `ScreenWithNoneReady` is
// the screening alone, from the first shuffle of seeds 1 to N, as when no deal was screened
// ahead; `NewGameAsThePlayerAsks` runs the real game at 60 frames a second, asks for a new game
// half a second after each deal, and times the press to the frame the new deal begins.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "analysis/DealScreening.h"
#include "tests/support/TableGame.h"

namespace {

using Clock = std::chrono::steady_clock;

// Picks the sample at the nearest rank, without interpolating: for 30 samples and a share of 0.9,
// 0.9 * 29 + 0.5 = 26.6 gives index 26. The samples must be in ascending order and there must be
// at least one, since size() - 1 wraps round on an empty vector.
double Percentile(std::vector<double> sorted, double share) {
  const auto at = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[at];
}

// Works on its own copy, so sorting leaves the caller's samples in the order they were taken. The
// last one is the maximum only after the sort.
void Report(benchmark::State& state, std::vector<double> milliseconds) {
  std::sort(milliseconds.begin(), milliseconds.end());
  state.counters["median_ms"] = Percentile(milliseconds, 0.5);
  state.counters["p90_ms"] = Percentile(milliseconds, 0.9);
  state.counters["p99_ms"] = Percentile(milliseconds, 0.99);
  state.counters["max_ms"] = milliseconds.back();
}

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void ScreenWithNoneReady(benchmark::State& state) {
  const auto drawMode = static_cast<std::int32_t>(state.range(0));
  const auto deals = static_cast<std::uint64_t>(state.range(1));
  // Stays false for the whole run, so no screening is called off midway.
  const std::atomic<bool> cancelled = false;
  std::vector<double> milliseconds;
  std::uint64_t shufflesTried = 0;
  for (auto _ : state) {
    // Each iteration starts afresh, so the report covers the last one alone.
    milliseconds.clear();
    shufflesTried = 0;
    for (std::uint64_t seed = 1; seed <= deals; ++seed) {
      // A new source for each seed makes every deal start from that seed's own first shuffle,
      // whatever the deal before it used up.
      platform::RandomSource shuffles;
      shuffles.UseFixedSeed(seed);
      const Clock::time_point start = Clock::now();
      const auto screened = klondike::ScreenNextDeal(shuffles, 0, drawMode, cancelled);
      milliseconds.push_back(MillisecondsSince(start));
      // Shuffles are numbered from 0, so a deal found at shuffle 0 counts as one tried.
      shufflesTried += screened->shuffle + 1;
    }
  }
  Report(state, milliseconds);
  state.counters["shuffles_per_deal"] = static_cast<double>(shufflesTried) / static_cast<double>(deals);
}

BENCHMARK(ScreenWithNoneReady)
    ->ArgNames({"draw", "deals"})
    ->Args({1, 200})
    ->Args({3, 200})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

// One sixtieth of a second, rounded to the microsecond.
constexpr auto kFrame = std::chrono::microseconds(16'667);
constexpr auto kPlayBeforeAsking = std::chrono::milliseconds(500);

void RunRealTimeFrame(klondike::TableGame& game) {
  std::this_thread::sleep_for(kFrame);
  game.RunFrames(1);
}

// False as well while the scene holds no screening component, so the caller's loop simply waits
// on.
bool HasDealt(const klondike::TableGame& game) {
  const auto* screening = game.engine().scene().FindComponent<klondike::DealScreening>();
  return screening != nullptr && !screening->IsWaitingToDeal() && !game.table().bottom6.empty();
}

void NewGameAsThePlayerAsks(benchmark::State& state) {
  const auto drawMode = static_cast<std::int32_t>(state.range(0));
  const auto games = static_cast<int>(state.range(1));
  std::vector<double> milliseconds;
  for (auto _ : state) {
    milliseconds.clear();
    klondike::GameSetup setup;
    setup.drawMode = drawMode;
    setup.firstLaunch = false;
    setup.winnableDealsOnly = true;
    klondike::TableGame game(std::move(setup));
    // The first game is dealt before any timing, so its own wait is not among the samples.
    game.FinishDeal();
    for (int played = 0; played < games; ++played) {
      for (const Clock::time_point dealt = Clock::now(); Clock::now() - dealt < kPlayBeforeAsking;) {
        RunRealTimeFrame(game);
      }
      const Clock::time_point asked = Clock::now();
      std::ignore = game.Press("menu");
      std::ignore = game.Press("restart");
      // This frame runs without a sleep and before the first check, so that HasDealt does not
      // judge the table just as the presses left it.
      game.RunFrames(1);
      while (!HasDealt(game)) {
        RunRealTimeFrame(game);
      }
      // The wait is checked once a frame, so the times grow in steps of about 17 ms.
      milliseconds.push_back(MillisecondsSince(asked));
    }
  }
  Report(state, milliseconds);
}

BENCHMARK(NewGameAsThePlayerAsks)
    ->ArgNames({"draw", "games"})
    ->Args({1, 30})
    ->Args({3, 30})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace
