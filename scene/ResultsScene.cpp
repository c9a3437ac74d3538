/*
 * Builds the clock, the score keeper and the win panel. The keeper is created before the panel
 * because BuildWinPanel writes the ids of the panel and its time line into it. Play again goes
 * through UIButtons, looked up when the button is pressed.
 */
#include "scene/ResultsScene.h"

#include <string>

#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "results/ScoreKeeper.h"
#include "results/Timer.h"
#include "scene/TableLayout.h"
#include "scene/Widgets.h"
#include "shell/UIButtons.h"

namespace klondike {
namespace {

using platform::GameObject;
using platform::Scene;

constexpr float kPanelWidth = 10.0F;

GameObject& BuildClock(Scene& scene) {
  // Centred between the top of the visible world and the top bar's lower edge. Text and Timer
  // share this object.
  GameObject& clock = scene.CreateObject("clock", {0, (layout::kVisibleWorld.height / 2 + layout::kTopBarBottom) / 2, 0});
  AddText(clock, "0:00", 0.7F, {4, 1}, kLightText);
  clock.AddComponent<Timer>();
  return clock;
}

// The win panel dims the whole screen and takes every touch, so that nothing on the table
// (a move, an undo) happens after a win; only its play again goes on.
GameObject& BuildWinPanel(Scene& scene, ScoreKeeper& keeper) {
  GameObject& panel = scene.CreateObject("winPanel", {0, 1, 0});
  AddScreenDimmer(panel);
  GameObject& card = scene.CreateObject("winCard", {0, 1, 0}, &panel);
  // Centred on y = 1, the card spans -2.2 to 4.2, so the title at 2.8, the time at 1.4 and the
  // button at -0.8 all lie on it.
  AddPanel(card, {kPanelWidth, 6.4F});
  GameObject& title = scene.CreateObject("winTitle", {0, 2.8F, 0}, &panel);
  AddText(title, "You won!", 1.1F, {9, 1.4F}, kDarkText).font.Edit()->bold = true;
  GameObject& time = scene.CreateObject("winTime", {0, 1.4F, 0}, &panel);
  AddText(time, "Time", 0.7F, {9, 1}, kDarkText);
  GameObject& again = scene.CreateObject("playAgainButton", {0, -0.8F, 0}, &panel);
  AddButton(again, "playagain", "Play again", {6, 1.5F}).onClick = [&scene] {
    if (auto* buttons = scene.FindComponent<UIButtons>(); buttons != nullptr) {
      buttons->PlayAgain();
    }
  };
  keeper.winPanel = panel.id();
  keeper.winPanelTimer = time.id();
  return panel;
}

}  // namespace

void BuildResults(Scene& scene) {
  BuildClock(scene);
  auto& keeper = scene.CreateObject("ScoreKeeper").AddComponent<ScoreKeeper>();
  keeper.tada = platform::AudioClip{"tada"};
  BuildWinPanel(scene, keeper);
}

}  // namespace klondike
