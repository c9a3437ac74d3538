#include "platform/sdl/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/SdlColour.h"
#include "platform/sdl/ShapePainter.h"

namespace platform::sdl {
namespace {

SDL_RendererFlip FlipOf(Mirroring mirroring) {
  switch (mirroring) {
    case Mirroring::Horizontal:
      return SDL_FLIP_HORIZONTAL;
    case Mirroring::Vertical:
      return SDL_FLIP_VERTICAL;
    case Mirroring::Both:
      return static_cast<SDL_RendererFlip>(SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL);
    case Mirroring::None:
      break;
  }
  return SDL_FLIP_NONE;
}

bool IsWhite(const Color& color) { return color.r >= 1 && color.g >= 1 && color.b >= 1; }

// The picture in its own colours, faded as the tint says.
DrawItem Unmarked(const DrawItem& item) {
  DrawItem picture = item;
  picture.color = {1, 1, 1, item.color.a};
  return picture;
}

// The mark over the picture, in the tint's colour.
DrawItem MarkOver(const DrawItem& item) {
  DrawItem mark = item;
  mark.kind = DrawKind::Shape;
  mark.content = kCardMarkShape;
  mark.mirroring = Mirroring::None;
  return mark;
}

int WholePixels(float length) { return std::max(1, static_cast<int>(std::lround(length))); }

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, PaintPicture paint)
    : renderer_(renderer),
      table_(renderer, paint, PictureAlpha::Opaque),
      pictures_(renderer, std::move(paint)),
      shapes_(renderer, PaintShape),
      texts_(renderer) {}

void SceneRenderer::PaintTableAhead(int widthPixels, int heightPixels, std::function<SDL_Surface*()> paint) {
  table_.PaintAhead(DrawList::kTablePicture, widthPixels, heightPixels, std::move(paint));
}

void SceneRenderer::Draw(const DrawList& list) {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  bool background = true;
  for (const DrawItem& item : list.items()) {
    if (item.color.a <= 0 || item.rectangle.width <= 0 || item.rectangle.height <= 0) {
      continue;
    }
    switch (item.kind) {
      case DrawKind::Picture:
        if (item.tintUse == TintUse::Mark && !IsWhite(item.color)) {
          DrawMarked(item);
        } else if (background) {
          // Nothing lies under the table, and copying it without blending is far cheaper.
          DrawPainted(table_, item, Blending::Replace);
        } else {
          DrawPainted(pictures_, item, Blending::Blend);
        }
        break;
      case DrawKind::Shape:
        DrawPainted(shapes_, item, Blending::Blend);
        break;
      case DrawKind::Text:
        texts_.Draw(item);
        break;
    }
    background = false;
  }
  const bool resized = list.screenWidth() != screenWidth_ || list.screenHeight() != screenHeight_;
  screenWidth_ = list.screenWidth();
  screenHeight_ = list.screenHeight();
  EndFrame(resized);
}

void SceneRenderer::EndFrame(bool screenResized) {
  if (screenResized) {
    table_.KeepOnlyThisFrame();
    pictures_.KeepOnlyThisFrame();
    shapes_.KeepOnlyThisFrame();
    texts_.KeepOnlyThisFrame();
  }
  table_.EndFrame();
  pictures_.EndFrame();
  shapes_.EndFrame();
  texts_.EndFrame();
}

std::size_t SceneRenderer::keptTextureCount() const {
  return table_.size() + pictures_.size() + shapes_.size() + texts_.size();
}

void SceneRenderer::ForgetTextures() {
  table_.ForgetTextures();
  pictures_.ForgetTextures();
  shapes_.ForgetTextures();
  texts_.ForgetTextures();
}

void SceneRenderer::DrawMarked(const DrawItem& item) {
  DrawPainted(pictures_, Unmarked(item), Blending::Blend);
  DrawPainted(shapes_, MarkOver(item), Blending::Blend);
}

void SceneRenderer::DrawPainted(PictureTextures& textures, const DrawItem& item, Blending blending) {
  const int widthPixels = WholePixels(item.rectangle.width);
  const int heightPixels = WholePixels(item.rectangle.height);
  SDL_Texture* texture = textures.Find(item.content, widthPixels, heightPixels, ColourOf(item.color));
  if (texture == nullptr) {
    return;
  }
  SDL_SetTextureBlendMode(texture, blending == Blending::Replace ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  // Whole pixels, so that the texture painted at this size is copied one to one.
  const SDL_Rect target{static_cast<int>(std::lround(item.rectangle.x)),
                        static_cast<int>(std::lround(item.rectangle.y)), widthPixels, heightPixels};
  SDL_RenderCopyEx(renderer_, texture, nullptr, &target, 0, nullptr, FlipOf(item.mirroring));
}

}  // namespace platform::sdl
