#pragma once

#include <string>

#include <SDL.h>

namespace platform::sdl {

// The shapes the front end draws itself, painted with smoothed edges like the pictures.
inline const std::string kPanelShape = "panel";
inline const std::string kCheckBoxShape = "check box";
inline const std::string kTickedCheckBoxShape = "ticked check box";

// A new RGBA surface of the shape at the size, or none for a name that is no shape. A panel is a
// white rounded rectangle to be tinted; a check box is a white box with a dark frame (and tick).
[[nodiscard]] SDL_Surface* PaintShape(const std::string& name, int widthPixels, int heightPixels);

}  // namespace platform::sdl
