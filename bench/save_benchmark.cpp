#include <benchmark/benchmark.h>

#include "results/SaveSystem.h"
#include "results/ScoreKeeper.h"
#include "tests/support/TableGame.h"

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

}  // namespace
}  // namespace klondike
