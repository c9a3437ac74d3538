#include <benchmark/benchmark.h>

#include "platform/Engine.h"
#include "platform/sdl/DrawList.h"
#include "platform/sdl/FrameChangeWatch.h"
#include "tests/support/TableGame.h"

namespace klondike {
namespace {

// What the window spends on an idle frame to learn that nothing changed, on a dealt table at
// rest with the shell's panels, the helps and the adverts in the scene. Building the draw list
// and its fingerprint is what every idle frame once cost, and still what a changed frame costs
// before it is drawn; asking the change watch is what an idle frame costs now.
void RebuildingTheDrawListOfAnIdleTable(benchmark::State& state) {
  TableGame game;
  game.FinishDeal();
  game.Settle();
  const platform::Engine& engine = game.engine();
  for (auto _ : state) {
    benchmark::DoNotOptimize(platform::sdl::DrawList::Of(engine.scene(), engine.camera()).Fingerprint());
  }
}
BENCHMARK(RebuildingTheDrawListOfAnIdleTable);

void AskingTheChangeWatchAboutAnIdleTable(benchmark::State& state) {
  TableGame game;
  game.FinishDeal();
  game.Settle();
  const platform::Engine& engine = game.engine();
  platform::sdl::FrameChangeWatch watch;
  watch.NoticeLooked(engine.scene(), engine.camera());
  for (auto _ : state) {
    benchmark::DoNotOptimize(watch.MayHaveChanged(engine.scene(), engine.camera()));
  }
}
BENCHMARK(AskingTheChangeWatchAboutAnIdleTable);

}  // namespace
}  // namespace klondike
