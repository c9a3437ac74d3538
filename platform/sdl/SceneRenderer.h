#pragma once

#include <SDL.h>

#include "platform/sdl/DrawList.h"
#include "platform/sdl/PictureTextures.h"
#include "platform/sdl/TextPainter.h"

namespace platform::sdl {

// Draws a frame's draw list through an SDL renderer: pictures and shapes painted at the size
// they are shown and tinted, and texts.
class SceneRenderer {
 public:
  SceneRenderer(SDL_Renderer* renderer, PaintPicture paint);

  // Draws the whole frame into the renderer's target, without presenting it.
  void Draw(const DrawList& list);
  // After the renderer has lost its textures (a graphics device reset), they are made again.
  void ForgetTextures();

 private:
  enum class Blending { Blend, Replace };
  void DrawPainted(PictureTextures& textures, const DrawItem& item, Blending blending);

  SDL_Renderer* renderer_;
  PictureTextures pictures_;
  PictureTextures shapes_;
  TextPainter texts_;
};

}  // namespace platform::sdl
