#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "results/PlayerRecordFile.h"
#include "results/SaveSystem.h"
#include "results/ScoreKeeper.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TableGame.h"
#include "tests/support/TemporaryDirectory.h"

namespace klondike {
namespace {

// A save and a load of a record with ten best times, through the real files.
class SaveBenchmark : public benchmark::Fixture {
 public:
  void SetUp(benchmark::State& /*state*/) override {
    game_ = std::make_unique<TableGame>();
    game_->RunFrames(1);
    ScoreKeeper::instance->time = {31, 45, 62, 75, 90, 118, 140, 200, 260, 600};
  }
  void TearDown(benchmark::State& /*state*/) override { game_.reset(); }

 protected:
  std::unique_ptr<TableGame> game_;
};

BENCHMARK_F(SaveBenchmark, SaveOfTenBestTimes)(benchmark::State& state) {
  for (auto _ : state) {
    SaveSystem::SavePlayer(game_->engine());
  }
}

BENCHMARK_F(SaveBenchmark, LoadOfTenBestTimes)(benchmark::State& state) {
  SaveSystem::SavePlayer(game_->engine());
  for (auto _ : state) {
    benchmark::DoNotOptimize(SaveSystem::LoadPlayer(game_->engine()));
  }
}

// A save and a load of a record with ten best times, in memory: the record's bytes made and read
// back, without the files. Round trips a second are items_per_second.
void SaveAndLoadInMemory(benchmark::State& state) {
  const ScoreData record{.cardMode1 = 3, .volume = false, .times = {31, 45, 62, 75, 90, 118, 140, 200, 260, 600},
                         .consent = true, .firstTime = false};
  for (auto _ : state) {
    const std::vector<std::byte> bytes = EncodePlayerRecord(record);
    benchmark::DoNotOptimize(DecodePlayerRecord(bytes));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SaveAndLoadInMemory);

// The start of a game up to its first frame, on a save file of range(0) best times in no order;
// 250,000 times is about as many as the largest file the game reads holds. Each run starts from
// that file afresh, since the first frame saves the list the game keeps.
void StartUpOnALongListOfTimes(benchmark::State& state) {
  std::vector<std::int32_t> times(static_cast<std::size_t>(state.range(0)));
  std::iota(times.begin(), times.end(), 1);
  std::shuffle(times.begin(), times.end(), std::mt19937(1));
  const std::vector<std::byte> file = EncodePlayerRecord({.times = times, .consent = true, .firstTime = false});
  TemporaryDirectory directory;
  GameSetup setup;
  setup.dataDirectory = directory.path();
  for (auto _ : state) {
    state.PauseTiming();
    WriteFileBytes(directory.File("player.ord"), file);
    state.ResumeTiming();
    TableGame game(setup);
    game.RunFrames(1);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(StartUpOnALongListOfTimes)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Arg(64000)
    ->Arg(250000)
    ->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace klondike
