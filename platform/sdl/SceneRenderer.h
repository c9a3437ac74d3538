#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <SDL.h>

#include "platform/sdl/DrawList.h"
#include "platform/sdl/PictureTextures.h"
#include "platform/sdl/TextPainter.h"

namespace platform::sdl {

// Draws a frame's draw list through an SDL renderer: pictures and shapes painted at the size
// they are shown and tinted (a marked sprite keeps its colours under a mark), and texts. When
// the screen changes size, everything painted for the old size is dropped once the new one has
// been drawn, so that resizing the window step by step keeps one frame's pictures, not one for
// every size it went through.
class SceneRenderer {
 public:
  SceneRenderer(SDL_Renderer* renderer, PaintPicture paint);

  // Whether the renderer's target still holds the frame drawn last (a software renderer drawing
  // into the window's own pixels), so that only what changed since needs drawing.
  enum class Redraw { Whole, Changes };

  // Draws the frame into the renderer's target, without presenting it.
  void Draw(const DrawList& list, Redraw redraw = Redraw::Whole);
  // Begins painting the table, which lies under everything, at this size with `paint` on a thread
  // of its own, before any renderer is needed; `paint` must share nothing with other painting.
  [[nodiscard]] static PictureAhead PaintTableAhead(int widthPixels, int heightPixels,
                                                    std::function<SDL_Surface*()> paint);
  void TakeTableAhead(PictureAhead table);
  // After the renderer has lost its textures (a graphics device reset), they are made again.
  void ForgetTextures();
  // How many painted pictures, shapes and texts are kept for the frames to come.
  [[nodiscard]] std::size_t keptTextureCount() const;

 private:
  enum class Blending { Blend, Replace };
  [[nodiscard]] std::optional<SDL_Rect> ChangedArea(const DrawList& list) const;
  void DrawItems(const std::vector<DrawItem>& items);
  [[nodiscard]] bool CoversTheScreen(const DrawItem& item) const;
  // False when the picture cannot be painted.
  bool DrawPainted(PictureTextures& textures, const DrawItem& item, Blending blending);
  void CopyAroundSolidPart(const PaintedPicture& picture, const SDL_Rect& target);
  void DrawMarked(const DrawItem& item);
  void EndFrame(bool screenResized);

  SDL_Renderer* renderer_;
  // The picture under everything, which hides everything drawn before it.
  PictureTextures table_;
  PictureTextures pictures_;
  PictureTextures shapes_;
  TextPainter texts_;
  int screenWidth_ = 0;
  int screenHeight_ = 0;
  // The items of the frame drawn last, and whether the target still holds it.
  std::vector<DrawItem> drawn_;
  bool holdsDrawn_ = false;
  // While only what changed is drawn, where that is.
  std::optional<SDL_Rect> clip_;
};

}  // namespace platform::sdl
