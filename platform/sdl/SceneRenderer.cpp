#include "platform/sdl/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <tuple>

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

bool IsDrawnAlike(const DrawItem& a, const DrawItem& b) {
  const auto fields = [](const DrawItem& item) {
    return std::tie(item.kind, item.rectangle.x, item.rectangle.y, item.rectangle.width, item.rectangle.height,
                    item.color, item.content, item.mirroring, item.tintUse, item.fontFamily, item.bold,
                    item.fontPixels, item.alignment);
  };
  return fields(a) == fields(b);
}

// Whole pixels, so that the texture painted at this size is copied one to one.
SDL_Rect TargetOf(const DrawItem& item) {
  return {static_cast<int>(std::lround(item.rectangle.x)), static_cast<int>(std::lround(item.rectangle.y)),
          WholePixels(item.rectangle.width), WholePixels(item.rectangle.height)};
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, PaintPicture paint)
    : renderer_(renderer),
      table_(renderer, paint, PictureAlpha::Opaque),
      pictures_(renderer, std::move(paint)),
      shapes_(renderer, PaintShape),
      texts_(renderer) {}

PictureAhead SceneRenderer::PaintTableAhead(int widthPixels, int heightPixels, std::function<SDL_Surface*()> paint) {
  return {DrawList::kTablePicture, widthPixels, heightPixels, std::move(paint)};
}

void SceneRenderer::TakeTableAhead(PictureAhead table) { table_.TakeAhead(std::move(table)); }

void SceneRenderer::Draw(const DrawList& list, Redraw redraw) {
  const std::optional<SDL_Rect> changed = redraw == Redraw::Changes ? ChangedArea(list) : std::nullopt;
  if (changed.has_value() && SDL_RectEmpty(&*changed)) {
    return;
  }
  if (changed.has_value()) {
    clip_ = *changed;
    SDL_RenderSetClipRect(renderer_, &*clip_);
  }
  DrawItems(list.items());
  if (clip_.has_value()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_.reset();
  }
  drawn_ = list.items();
  holdsDrawn_ = true;
  const bool resized = list.screenWidth() != screenWidth_ || list.screenHeight() != screenHeight_;
  screenWidth_ = list.screenWidth();
  screenHeight_ = list.screenHeight();
  EndFrame(resized);
}

// What changed since the frame drawn last: where an item of that frame and the item in its place
// now are drawn differently, both of their rectangles. Everything else is drawn the same, over
// the same items in the same order. None when the whole screen is to be drawn: after another
// size, without a table over all of it, or where a text changed, as a text may reach beyond its
// rectangle.
std::optional<SDL_Rect> SceneRenderer::ChangedArea(const DrawList& list) const {
  const std::vector<DrawItem>& items = list.items();
  if (!holdsDrawn_ || list.screenWidth() != screenWidth_ || list.screenHeight() != screenHeight_ ||
      items.empty() || !CoversTheScreen(items.front())) {
    return std::nullopt;
  }
  SDL_Rect changed{};
  for (std::size_t index = 0; index < std::max(items.size(), drawn_.size()); ++index) {
    const DrawItem* before = index < drawn_.size() ? &drawn_[index] : nullptr;
    const DrawItem* now = index < items.size() ? &items[index] : nullptr;
    if (before != nullptr && now != nullptr && IsDrawnAlike(*before, *now)) {
      continue;
    }
    for (const DrawItem* item : {before, now}) {
      if (item == nullptr) {
        continue;
      }
      if (item->kind == DrawKind::Text) {
        return std::nullopt;
      }
      const SDL_Rect target = TargetOf(*item);
      SDL_UnionRect(&changed, &target, &changed);
    }
  }
  return changed;
}

void SceneRenderer::DrawItems(const std::vector<DrawItem>& items) {
  // An opaque table over the whole screen hides everything under it: the screen is cleared only
  // when there is none.
  const bool covered = !items.empty() && CoversTheScreen(items.front()) &&
                       DrawPainted(table_, items.front(), Blending::Replace);
  if (!covered) {
    // Nothing to clear the changed part with: everything is drawn again.
    if (clip_.has_value()) {
      SDL_RenderSetClipRect(renderer_, nullptr);
      clip_.reset();
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  bool background = !covered;
  for (auto next = items.begin() + (covered ? 1 : 0); next != items.end(); ++next) {
    const DrawItem& item = *next;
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
  holdsDrawn_ = false;
  table_.ForgetTextures();
  pictures_.ForgetTextures();
  shapes_.ForgetTextures();
  texts_.ForgetTextures();
}

void SceneRenderer::DrawMarked(const DrawItem& item) {
  DrawPainted(pictures_, Unmarked(item), Blending::Blend);
  DrawPainted(shapes_, MarkOver(item), Blending::Blend);
}

bool SceneRenderer::CoversTheScreen(const DrawItem& item) const {
  int width = 0;
  int height = 0;
  if (item.kind != DrawKind::Picture || item.tintUse == TintUse::Mark || ColourOf(item.color).a < 255 ||
      SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) {
    return false;
  }
  const SDL_Rect target = TargetOf(item);
  return target.x <= 0 && target.y <= 0 && target.x + target.w >= width && target.y + target.h >= height;
}

bool SceneRenderer::DrawPainted(PictureTextures& textures, const DrawItem& item, Blending blending) {
  const SDL_Rect target = TargetOf(item);
  const SDL_Color colour = ColourOf(item.color);
  const PaintedPicture* picture = textures.Find(item.content, target.w, target.h, colour);
  if (picture == nullptr) {
    return false;
  }
  // Found all the same, so that a picture on the screen is kept while other parts are drawn.
  if (clip_.has_value() && !SDL_HasIntersection(&target, &*clip_)) {
    return true;
  }
  SDL_Texture* texture = picture->texture.get();
  SDL_SetTextureBlendMode(texture, blending == Blending::Replace ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (blending == Blending::Blend && colour.a == SDL_ALPHA_OPAQUE && item.mirroring == Mirroring::None &&
      picture->solid) {
    CopyAroundSolidPart(*picture, target);
  } else {
    SDL_RenderCopyEx(renderer_, texture, nullptr, &target, 0, nullptr, FlipOf(item.mirroring));
  }
  return true;
}

// The solid middle is copied as it is, and only the edges round it are blended.
void SceneRenderer::CopyAroundSolidPart(const PaintedPicture& picture, const SDL_Rect& target) {
  const SDL_Rect& solid = picture.solidPart;
  const int width = target.w;
  const int height = target.h;
  const int solidBottom = solid.y + solid.h;
  const int solidRight = solid.x + solid.w;
  const std::array<SDL_Rect, 4> edges{{
      {0, 0, width, solid.y},
      {0, solidBottom, width, height - solidBottom},
      {0, solid.y, solid.x, solid.h},
      {solidRight, solid.y, width - solidRight, solid.h},
  }};
  for (const SDL_Rect& edge : edges) {
    if (edge.w > 0 && edge.h > 0) {
      const SDL_Rect placed{target.x + edge.x, target.y + edge.y, edge.w, edge.h};
      SDL_RenderCopy(renderer_, picture.texture.get(), &edge, &placed);
    }
  }
  const SDL_Rect placed{target.x + solid.x, target.y + solid.y, solid.w, solid.h};
  SDL_RenderCopy(renderer_, picture.solid.get(), nullptr, &placed);
}

}  // namespace platform::sdl
