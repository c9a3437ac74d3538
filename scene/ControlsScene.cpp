/*
 * Builds the touch player's controls and passes the handler the ids of the two objects that start
 * hidden. The buttons don't call the handler they were built with: each press looks up UserInput
 * or UIButtons in the scene, and does nothing if there is none. The scene is captured by
 * reference, so it must outlive the buttons.
 */
#include "scene/ControlsScene.h"

#include <functional>
#include <string>

#include "moves/UserInput.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "scene/TableLayout.h"
#include "scene/Widgets.h"
#include "shell/UIButtons.h"

namespace klondike {
namespace {

using platform::GameObject;
using platform::Scene;
using platform::Vector3;

constexpr platform::Size kBarButtonSize{2.4F, 1.2F};
constexpr platform::Size kWideButtonSize{4.4F, 1.3F};
// Halfway between the bar's top and the lower edge of a view centred on y = 0.
constexpr float kBottomBarY = (layout::kBottomBarTop - layout::kVisibleWorld.height / 2) / 2;
constexpr float kUndoX = -4.8F;
// The button is 1.3 high, so its lower edge stays 0.35 above the bar.
constexpr float kAutoCompleteY = layout::kBottomBarTop + 1.0F;
constexpr Vector3 kMessagePlace{0, -1.5F, 0};

// Returns the object so that a caller can hide it or keep its id.
GameObject& BuildButton(Scene& scene, const std::string& name, const std::string& control, const std::string& label,
                        Vector3 place, platform::Size size, std::function<void()> onClick) {
  GameObject& object = scene.CreateObject(name, place);
  AddButton(object, control, label, size).onClick = std::move(onClick);
  return object;
}

GameObject& BuildPlayACardMessage(Scene& scene) {
  GameObject& panel = scene.CreateObject("playACard", kMessagePlace);
  AddText(panel, "Play a card first", 0.7F, {9, 1.4F}, kMessageColour).font.Edit()->bold = true;
  panel.SetActive(false);
  return panel;
}

void BuildTouchControls(Scene& scene, UserInput& handler) {
  BuildButton(scene, "UndoButton", "undo", "Undo", {kUndoX, kBottomBarY, 0}, kBarButtonSize, [&scene] {
    if (auto* input = scene.FindComponent<UserInput>(); input != nullptr) {
      input->Undo();
    }
  });
  GameObject& autoComplete = BuildButton(scene, "autoCompleteButton", "autocomplete", "Auto-complete",
                                         {0, kAutoCompleteY, 0}, kWideButtonSize, [&scene] {
                                           if (auto* buttons = scene.FindComponent<UIButtons>(); buttons != nullptr) {
                                             buttons->AutoComplete();
                                           }
                                         });
  autoComplete.SetActive(false);
  // Ids are handed over, not pointers; without them the handler would have no link to these
  // objects.
  handler.autoCompleteButton = autoComplete.id();
  handler.PlayACardMessage = BuildPlayACardMessage(scene).id();
}

}  // namespace

void BuildControls(Scene& scene, UserInput* handler) {
  if (handler != nullptr) {
    BuildTouchControls(scene, *handler);
  }
}

}  // namespace klondike
