#pragma once

#include <string>

struct SDL_Renderer;

namespace platform {
class Engine;
}

namespace platform::sdl {

struct PixelSize {
  int width = 540;
  int height = 960;
};

// Writes what the renderer has drawn of the current frame as a PNG file. On failure the reason
// goes to standard error and the result is false.
[[nodiscard]] bool WriteScreenshot(SDL_Renderer* renderer, const std::string& path);

// Draws the engine's loaded scene offscreen at the given size, as a window of that size would show it,
// and writes it as a PNG file. Needs no display. On failure the reason goes to standard error and
// the result is false.
[[nodiscard]] bool WriteScreenshot(const Engine& engine, const std::string& path, PixelSize size = {});

}  // namespace platform::sdl
