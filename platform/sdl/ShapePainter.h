#pragma once

#include <string>

#include <SDL.h>

namespace platform::sdl {

// The shapes the front end draws itself, painted with smoothed edges like the pictures.
inline const std::string kPanelShape = "panel";
inline const std::string kCheckBoxShape = "check box";
inline const std::string kTickedCheckBoxShape = "ticked check box";
// Laid over a marked card: a light wash with a firm outline along the card's own rounded edge.
inline const std::string kCardMarkShape = "card mark";

// A new RGBA surface of the shape at the size, or none for a name that is no shape. A panel is a
// white rounded rectangle to be tinted; a check box is a white box with a dark frame (and tick);
// a card mark is white, to take the tint that marks the card.
[[nodiscard]] SDL_Surface* PaintShape(const std::string& name, int widthPixels, int heightPixels);

}  // namespace platform::sdl
