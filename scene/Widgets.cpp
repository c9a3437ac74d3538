#include "scene/Widgets.h"

#include "platform/GameObject.h"
#include "platform/Widgets.h"

namespace klondike {

platform::Text& AddText(platform::GameObject& object, const std::string& text, float fontSize, platform::Size size,
                        platform::Color colour) {
  auto& widget = object.AddComponent<platform::Text>();
  widget.text = text;
  widget.font.size = fontSize;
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

platform::Button& AddButton(platform::GameObject& object, const std::string& control, const std::string& label,
                            platform::Size size) {
  auto& background = object.AddComponent<platform::Image>();
  background.color = kButtonColour;
  background.size = size;
  AddText(object, label, size.height * 0.45F, size, kLightText).font.bold = true;
  auto& button = object.AddComponent<platform::Button>();
  button.control = control;
  button.size = size;
  return button;
}

}  // namespace klondike
