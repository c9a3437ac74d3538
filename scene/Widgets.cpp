#include "scene/Widgets.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Widgets.h"
#include "scene/TableLayout.h"

namespace klondike {

platform::Text& AddText(platform::GameObject& object, const std::string& text, float fontSize, platform::Size size,
                        platform::Color colour) {
  auto& widget = object.AddComponent<platform::Text>();
  widget.text = text;
  widget.font.Edit()->size = fontSize;
  widget.size = size;
  widget.color = colour;
  return widget;
}

void AddPanel(platform::GameObject& object, platform::Size size) {
  auto& background = object.AddComponent<platform::Image>();
  background.color = kPanelColour;
  background.size = size;
  // A panel takes the touches that land on it, so that none reaches what lies under it.
  object.AddComponent<platform::Button>().size = size;
  object.AddComponent<platform::Animator>();
}

void AddScreenDimmer(platform::GameObject& object) {
  // Larger than the screen either way up, so that it still covers it while the panel's opening
  // scales it, and after a wide screen's layout has made the panel smaller.
  const float side = std::max(layout::kVisibleWorld.width, layout::kVisibleWorld.height) * 3;
  const platform::Size cover{side, side};
  auto& dimmer = object.AddComponent<platform::Image>();
  dimmer.color = kScreenDimmer;
  dimmer.size = cover;
  object.AddComponent<platform::Button>().size = cover;
  object.AddComponent<platform::Animator>();
}

platform::Button& AddButton(platform::GameObject& object, const std::string& control, const std::string& label,
                            platform::Size size) {
  auto& background = object.AddComponent<platform::Image>();
  background.color = kButtonColour;
  background.size = size;
  AddText(object, label, size.height * 0.45F, size, kLightText).font.Edit()->bold = true;
  auto& button = object.AddComponent<platform::Button>();
  button.control = control;
  button.size = size;
  return button;
}

}  // namespace klondike
