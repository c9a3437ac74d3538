#include "platform/sdl/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/sdl/SdlColour.h"

namespace platform::sdl {
namespace {

constexpr int kCornerSegments = 6;
constexpr float kCornerRadiusShare = 0.1F;
constexpr Color kCheckBoxFill{1, 1, 1, 1};
constexpr Color kCheckBoxInk{0.15F, 0.15F, 0.15F, 1};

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

SDL_Vertex VertexAt(float x, float y, SDL_Color colour) { return {{x, y}, colour, {0, 0}}; }

// A convex outline filled as a fan of triangles around its first point.
void FillFan(SDL_Renderer* renderer, const std::vector<SDL_Vertex>& vertices) {
  std::vector<int> indices;
  for (int index = 1; index + 1 < static_cast<int>(vertices.size()); ++index) {
    indices.insert(indices.end(), {0, index, index + 1});
  }
  SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

void FillRoundedRectangle(SDL_Renderer* renderer, const PixelRectangle& rectangle, float radius, Color color) {
  const SDL_Color colour = ColourOf(color);
  std::vector<SDL_Vertex> vertices{
      VertexAt(rectangle.x + rectangle.width / 2, rectangle.y + rectangle.height / 2, colour)};
  // Corner centres clockwise from the top right, each with the angle its arc starts at.
  const std::array<std::array<float, 3>, 4> corners{{
      {rectangle.x + rectangle.width - radius, rectangle.y + radius, -std::numbers::pi_v<float> / 2},
      {rectangle.x + rectangle.width - radius, rectangle.y + rectangle.height - radius, 0},
      {rectangle.x + radius, rectangle.y + rectangle.height - radius, std::numbers::pi_v<float> / 2},
      {rectangle.x + radius, rectangle.y + radius, std::numbers::pi_v<float>},
  }};
  for (const auto& [centreX, centreY, startAngle] : corners) {
    for (int step = 0; step <= kCornerSegments; ++step) {
      const float angle = startAngle + std::numbers::pi_v<float> / 2 * static_cast<float>(step) / kCornerSegments;
      vertices.push_back(VertexAt(centreX + radius * std::cos(angle), centreY + radius * std::sin(angle), colour));
    }
  }
  vertices.push_back(vertices[1]);
  FillFan(renderer, vertices);
}

// A straight stroke of the given thickness from one point to another.
void FillStroke(SDL_Renderer* renderer, SDL_FPoint from, SDL_FPoint to, float thickness, Color color) {
  const float length = std::hypot(to.x - from.x, to.y - from.y);
  if (length <= 0) {
    return;
  }
  const float normalX = -(to.y - from.y) / length * thickness / 2;
  const float normalY = (to.x - from.x) / length * thickness / 2;
  const SDL_Color colour = ColourOf(color);
  FillFan(renderer, {VertexAt(from.x + normalX, from.y + normalY, colour), VertexAt(to.x + normalX, to.y + normalY, colour),
                     VertexAt(to.x - normalX, to.y - normalY, colour),
                     VertexAt(from.x - normalX, from.y - normalY, colour)});
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, PaintPicture paint)
    : renderer_(renderer), pictures_(renderer, std::move(paint)), texts_(renderer) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SceneRenderer::Draw(const DrawList& list) {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  for (const DrawItem& item : list.items()) {
    if (item.color.a <= 0 || item.rectangle.width <= 0 || item.rectangle.height <= 0) {
      continue;
    }
    switch (item.kind) {
      case DrawKind::Picture:
        DrawPicture(item);
        break;
      case DrawKind::Panel:
        DrawPanel(item);
        break;
      case DrawKind::Text:
        texts_.Draw(item);
        break;
      case DrawKind::CheckBox:
        DrawCheckBox(item);
        break;
    }
  }
  pictures_.EndFrame();
  texts_.EndFrame();
}

void SceneRenderer::DrawPicture(const DrawItem& item) {
  const int widthPixels = std::max(1, static_cast<int>(std::lround(item.rectangle.width)));
  const int heightPixels = std::max(1, static_cast<int>(std::lround(item.rectangle.height)));
  SDL_Texture* texture = pictures_.Find(item.content, widthPixels, heightPixels);
  if (texture == nullptr) {
    return;
  }
  const SDL_Color colour = ColourOf(item.color);
  SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
  SDL_SetTextureAlphaMod(texture, colour.a);
  // Whole pixels, so that the texture painted at this size is copied one to one.
  const SDL_Rect target{static_cast<int>(std::lround(item.rectangle.x)), static_cast<int>(std::lround(item.rectangle.y)),
                        widthPixels, heightPixels};
  SDL_RenderCopyEx(renderer_, texture, nullptr, &target, 0, nullptr, FlipOf(item.mirroring));
}

void SceneRenderer::DrawPanel(const DrawItem& item) {
  const float radius = std::min(item.rectangle.width, item.rectangle.height) * kCornerRadiusShare;
  FillRoundedRectangle(renderer_, item.rectangle, radius, item.color);
}

void SceneRenderer::DrawCheckBox(const DrawItem& item) {
  const float side = std::min(item.rectangle.width, item.rectangle.height) * 0.8F;
  const float margin = (item.rectangle.height - side) / 2;
  const PixelRectangle box{item.rectangle.x + std::max(margin, 0.0F), item.rectangle.y + margin, side, side};
  const float border = std::max(1.0F, side * 0.08F);
  FillRoundedRectangle(renderer_, box, side * kCornerRadiusShare, kCheckBoxInk * item.color);
  FillRoundedRectangle(renderer_, {box.x + border, box.y + border, side - 2 * border, side - 2 * border},
                       side * kCornerRadiusShare, kCheckBoxFill * item.color);
  if (!item.checked) {
    return;
  }
  const auto at = [&box, side](float x, float y) { return SDL_FPoint{box.x + x * side, box.y + y * side}; };
  const float thickness = side * 0.14F;
  const Color ink = kCheckBoxInk * item.color;
  FillStroke(renderer_, at(0.2F, 0.52F), at(0.42F, 0.74F), thickness, ink);
  FillStroke(renderer_, at(0.42F, 0.74F), at(0.8F, 0.26F), thickness, ink);
}

}  // namespace platform::sdl
