#pragma once

#include <string>

#include "platform/Color.h"
#include "platform/Vector3.h"

namespace platform {
class Button;
class GameObject;
class Text;
}  // namespace platform

namespace klondike {

inline constexpr platform::Color kLightText{0.96F, 0.96F, 0.9F, 1};
inline constexpr platform::Color kDarkText{0.12F, 0.14F, 0.16F, 1};
inline constexpr platform::Color kPanelColour{0.97F, 0.96F, 0.92F, 0.96F};
inline constexpr platform::Color kButtonColour{0.16F, 0.36F, 0.62F, 1};
inline constexpr platform::Color kScreenDimmer{0, 0, 0, 0.45F};
// The short messages shown over the table.
inline constexpr platform::Color kMessageColour{1, 0.95F, 0.6F, 1};

// The scene's widget kinds, built the same way everywhere.
platform::Text& AddText(platform::GameObject& object, const std::string& text, float fontSize, platform::Size size,
                        platform::Color colour);
// A panel: a rounded background that the animator's "do" parameter shows and that takes
// the touches landing on it.
void AddPanel(platform::GameObject& object, platform::Size size);
// A panel that dims the whole screen and takes every touch while it is shown; what it shows
// lies on its children.
void AddScreenDimmer(platform::GameObject& object);
// A control: a coloured background with a label, pressed by touch or by the script's name.
platform::Button& AddButton(platform::GameObject& object, const std::string& control, const std::string& label,
                            platform::Size size);

}  // namespace klondike
