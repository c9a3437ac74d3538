#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>
#include <optional>
#include <vector>

#include "moves/UserInput.h"
#include "results/GameFile.h"
#include "results/GameFileKeeper.h"
#include "tests/support/TableGame.h"

namespace klondike {
namespace {

// The write of the game's own file that follows a move: the table captured, the snapshots new
// since the last write encoded, the file written beside the old one and renamed over it, without
// waiting for the disk. range(0) is the length of the undo history, one snapshot a draw or a
// move; each write but the first finds the history as it wrote it.
class GameFileBenchmark : public benchmark::Fixture {
 public:
  void SetUp(benchmark::State& state) override {
    game_ = std::make_unique<TableGame>();
    game_->FinishDeal();
    while (game_->handler().moves.size() < static_cast<std::size_t>(state.range(0))) {
      (void)game_->TapStock();
      game_->Settle();
    }
  }
  void TearDown(benchmark::State& /*state*/) override { game_.reset(); }

 protected:
  std::unique_ptr<TableGame> game_;
};

BENCHMARK_DEFINE_F(GameFileBenchmark, WriteAfterAMove)(benchmark::State& state) {
  GameFileKeeper* keeper = game_->scene().FindComponent<GameFileKeeper>();
  for (auto _ : state) {
    keeper->Write(platform::Durability::ThroughCrash);
  }
  state.counters["bytes"] = static_cast<double>(
      EncodeGameFile({keeper->CaptureGame(), GameFile::statistics, GameFile::settings}).size());
}
BENCHMARK_REGISTER_F(GameFileBenchmark, WriteAfterAMove)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

// What a move costs in memory while the game is played: its snapshot in the undo history and
// what the keeper of the file holds for it, the heap in use grown over `range(0)` moves, each
// written once its card has come to rest, divided by the moves. `snapshotBytes` is the heap a
// snapshot takes alone, malloc's own bytes included: what a copy of the history, as long as it
// is, takes a snapshot.
// The heap in use, the blocks malloc maps on their own (a long history's array) included.
std::size_t HeapInUse() {
  const struct mallinfo2 heap = mallinfo2();
  return heap.uordblks + heap.hblkhd;
}

void MemoryAMove(benchmark::State& state) {
  const auto moves = static_cast<std::size_t>(state.range(0));
  double bytesAMove = 0;
  double snapshotBytes = 0;
  for (auto _ : state) {
    TableGame game;
    game.FinishDeal();
    game.Settle();
    const std::size_t before = HeapInUse();
    const std::size_t first = game.handler().moves.size();
    while (game.handler().moves.size() < first + moves) {
      (void)game.TapStock();
      game.Settle();
    }
    bytesAMove = static_cast<double>(HeapInUse() - before) / static_cast<double>(moves);
    const std::size_t beforeCopy = HeapInUse();
    const std::vector<Move> copy = game.handler().moves;
    snapshotBytes = static_cast<double>(HeapInUse() - beforeCopy) / static_cast<double>(copy.size());
  }
  state.counters["bytesAMove"] = bytesAMove;
  state.counters["snapshotBytes"] = snapshotBytes;
}
BENCHMARK(MemoryAMove)->Arg(500)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same without the file: capture and encoding alone.
BENCHMARK_DEFINE_F(GameFileBenchmark, CaptureAndEncode)(benchmark::State& state) {
  GameFileKeeper* keeper = game_->scene().FindComponent<GameFileKeeper>();
  for (auto _ : state) {
    benchmark::DoNotOptimize(EncodeGameFile({keeper->CaptureGame(), GameFile::statistics, GameFile::settings}));
  }
}
BENCHMARK_REGISTER_F(GameFileBenchmark, CaptureAndEncode)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

// The read of the file at launch: its bytes read and decoded, and the game in it checked, as the
// reader does before the table resumes it. `bytes` is the file's size.
BENCHMARK_DEFINE_F(GameFileBenchmark, ReadAtLaunch)(benchmark::State& state) {
  GameFileKeeper* keeper = game_->scene().FindComponent<GameFileKeeper>();
  keeper->Write(platform::Durability::ThroughCrash);
  for (auto _ : state) {
    std::optional<GameFileContents> contents = GameFile::Load(game_->engine());
    if (!contents.has_value() || !contents->game.has_value()) {
      state.SkipWithError("the file written holds no game");
      break;
    }
    benchmark::DoNotOptimize(contents);
  }
  state.counters["bytes"] = static_cast<double>(
      EncodeGameFile({keeper->CaptureGame(), GameFile::statistics, GameFile::settings}).size());
}
BENCHMARK_REGISTER_F(GameFileBenchmark, ReadAtLaunch)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace klondike
