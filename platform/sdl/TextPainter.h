#pragma once

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include <SDL.h>

#include "platform/sdl/DrawList.h"
#include "platform/sdl/FontFiles.h"
#include "platform/sdl/RecentlyUsedCache.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/TrueTypeSession.h"

namespace platform::sdl {

// Draws text items with SDL_ttf: wrapped at the width of their rectangle, made smaller until
// they fit it, aligned within it and centred on its height.
class TextPainter {
 public:
  explicit TextPainter(SDL_Renderer* renderer);

  void Draw(const DrawItem& item);
  void EndFrame() { textures_.EndRound(); }
  // Drops every text the frame being drawn did not use.
  void KeepOnlyThisFrame() { textures_.KeepOnlyThisRound(); }
  void ForgetTextures() { textures_.Clear(); }
  [[nodiscard]] std::size_t size() const { return textures_.size(); }

 private:
  // The glyphs are made in the item's colour, so that drawing them is the renderer's plain blend;
  // only their alpha is modulated when drawn, so a fading text is made once.
  struct TextTexture {
    TexturePointer texture;
    int width = 0;
    int height = 0;
  };
  // The text, its font, size and alignment, and its colour's red, green and blue.
  using TextKey = std::tuple<std::string, std::string, bool, int, int, int, TextAlignment, Uint32>;

  [[nodiscard]] TTF_Font* FontFor(const std::string& family, FontWeight weight);
  [[nodiscard]] TextTexture Fit(TTF_Font* font, const DrawItem& item, int widthPixels, int heightPixels) const;
  [[nodiscard]] TextTexture Render(TTF_Font* font, const std::string& text, int fontPixels, int wrapPixels,
                                   TextAlignment alignment, SDL_Color colour) const;

  TrueTypeSession session_;
  SDL_Renderer* renderer_;
  std::map<std::pair<std::string, FontWeight>, FontPointer> fonts_;
  RecentlyUsedCache<TextKey, TextTexture> textures_{120};
};

}  // namespace platform::sdl
