#pragma once

#include <SDL.h>

#include "platform/sdl/DrawList.h"
#include "platform/sdl/PictureTextures.h"
#include "platform/sdl/TextPainter.h"

namespace platform::sdl {

// Draws a frame's draw list through an SDL renderer: pictures tinted and painted at the size
// they are shown, panels as rounded rectangles, texts, check boxes.
class SceneRenderer {
 public:
  SceneRenderer(SDL_Renderer* renderer, PaintPicture paint);

  // Draws the whole frame into the renderer's target, without presenting it.
  void Draw(const DrawList& list);

 private:
  void DrawPicture(const DrawItem& item);
  void DrawPanel(const DrawItem& item);
  void DrawCheckBox(const DrawItem& item);

  SDL_Renderer* renderer_;
  PictureTextures pictures_;
  TextPainter texts_;
};

}  // namespace platform::sdl
