#include "scene/ResultsScene.h"

#include <string>

#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "results/ScoreKeeper.h"
#include "results/Timer.h"
#include "scene/TableLayout.h"
#include "scene/Widgets.h"

namespace klondike {
namespace {

using platform::GameObject;
using platform::Scene;

constexpr int kScoreRows = 10;
constexpr float kPanelWidth = 10.0F;

GameObject& BuildClock(Scene& scene) {
  GameObject& clock = scene.CreateObject("clock", {0, (layout::kVisibleWorld.height / 2 + layout::kTopBarBottom) / 2, 0});
  AddText(clock, "0:00", 0.7F, {9, 1}, kLightText);
  clock.AddComponent<Timer>();
  return clock;
}

GameObject& BuildWinPanel(Scene& scene, ScoreKeeper& keeper) {
  GameObject& panel = scene.CreateObject("winPanel", {0, 1, 0});
  AddPanel(panel, {kPanelWidth, 6});
  GameObject& title = scene.CreateObject("winTitle", {0, 2.6F, 0}, &panel);
  AddText(title, "You won!", 1.0F, {9, 1.4F}, kDarkText);
  GameObject& time = scene.CreateObject("winTime", {0, 1.2F, 0}, &panel);
  AddText(time, "Time", 0.7F, {9, 1}, kDarkText);
  GameObject& again = scene.CreateObject("playAgainButton", {0, -0.8F, 0}, &panel);
  AddButton(again, "playagain", "Play again", {5, 1.3F});
  keeper.winPanel = panel.id();
  keeper.winPanelTimer = time.id();
  return panel;
}

void BuildScorePanel(Scene& scene, ScoreKeeper& keeper) {
  GameObject& panel = scene.CreateObject("scorePanel", {0, 1, 0});
  AddPanel(panel, {kPanelWidth, 15});
  GameObject& title = scene.CreateObject("scoreTitle", {0, 7.8F, 0}, &panel);
  AddText(title, "Best times", 0.9F, {9, 1.2F}, kDarkText);
  for (int row = 0; row < kScoreRows; ++row) {
    const float y = 6.4F - 1.25F * static_cast<float>(row);
    GameObject& place = scene.CreateObject("scorePlace" + std::to_string(row), {-2.5F, y, 0}, &panel);
    AddText(place, "", 0.6F, {2, 1}, kDarkText);
    GameObject& time = scene.CreateObject("scoreRow" + std::to_string(row), {1.5F, y, 0}, &panel);
    AddText(time, "-", 0.6F, {4, 1}, kDarkText);
    keeper.placeNumbers.push_back(place.id());
    keeper.scorePanels.push_back(time.id());
  }
  panel.SetActive(false);
}

}  // namespace

void BuildResults(Scene& scene) {
  BuildClock(scene);
  auto& keeper = scene.CreateObject("ScoreKeeper").AddComponent<ScoreKeeper>();
  keeper.tada = platform::AudioClip{"tada"};
  BuildWinPanel(scene, keeper);
  BuildScorePanel(scene, keeper);
}

}  // namespace klondike
