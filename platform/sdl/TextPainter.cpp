/*
 * Turns a text item into a cached texture and copies it to the renderer. Draw finds the font, then
 * asks the cache for the texture; on a miss Fit calls Render at smaller and smaller sizes until
 * the text fits its rectangle. An open font is shared by all sizes and alignments, so Render sets
 * both each time before it makes glyphs.
 */
#include "platform/sdl/TextPainter.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "platform/sdl/SdlColour.h"

namespace platform::sdl {
namespace {

constexpr int kSmallestFontPixels = 6;
// Sizes are cut to whole pixels after each step, so they strictly fall: 20, 17, 14, 11, 9, 7, then
// 6, where the smallest size holds.
constexpr float kShrinkStep = 0.85F;

int WrappedAlignment(TextAlignment alignment) {
  switch (alignment) {
    case TextAlignment::Left:
      return TTF_WRAPPED_ALIGN_LEFT;
    case TextAlignment::Right:
      return TTF_WRAPPED_ALIGN_RIGHT;
    case TextAlignment::Centre:
      break;
  }
  return TTF_WRAPPED_ALIGN_CENTER;
}

// Places the whole texture, while WrappedAlignment places the lines within it. For a rectangle at
// 10, 100 wide, a text 40 wide starts at 10, 70 or 40 for left, right or centre.
float AlignedLeft(const PixelRectangle& rectangle, int width, TextAlignment alignment) {
  switch (alignment) {
    case TextAlignment::Left:
      return rectangle.x;
    case TextAlignment::Right:
      return rectangle.x + rectangle.width - static_cast<float>(width);
    case TextAlignment::Centre:
      break;
  }
  return rectangle.x + (rectangle.width - static_cast<float>(width)) / 2;
}

}  // namespace

// session_ is declared before fonts_, so SDL_ttf is started before a font can be opened and ended
// only after the fonts are gone.
TextPainter::TextPainter(SDL_Renderer* renderer) : renderer_(renderer) {}

void TextPainter::Draw(const DrawItem& item) {
  const int widthPixels = static_cast<int>(std::lround(item.rectangle.width));
  const int heightPixels = static_cast<int>(std::lround(item.rectangle.height));
  const int fontPixels = static_cast<int>(std::lround(item.fontPixels));
  if (!session_.IsReady() || item.content.empty() || fontPixels <= 0 || item.color.a <= 0) {
    return;
  }
  TTF_Font* font = FontFor(item.fontFamily, item.bold ? FontWeight::Bold : FontWeight::Regular);
  if (font == nullptr) {
    return;
  }
  const SDL_Color colour = ColourOf(item.color);
  // The size here is the one asked for, before any shrinking; the rectangle's width and height
  // belong to the key because they decide the wrapping and shrinking. Its position does not, so a
  // moving text keeps its texture.
  const TextKey key{item.content, item.fontFamily, item.bold, fontPixels, widthPixels, heightPixels, item.alignment,
                    RedGreenBlueOf(colour)};
  const TextTexture& text = textures_.FindOrMake(key, [&] { return Fit(font, item, widthPixels, heightPixels); });
  if (!text.texture) {
    return;
  }
  // Items that differ only in alpha share a texture, so it must be set before each copy or the
  // last item's fading would carry over.
  SDL_SetTextureAlphaMod(text.texture.get(), colour.a);
  const float top = item.rectangle.y + (item.rectangle.height - static_cast<float>(text.height)) / 2;
  const SDL_Rect target{static_cast<int>(std::lround(AlignedLeft(item.rectangle, text.width, item.alignment))),
                        static_cast<int>(std::lround(top)), text.width, text.height};
  SDL_RenderCopy(renderer_, text.texture.get(), nullptr, &target);
}

TTF_Font* TextPainter::FontFor(const std::string& family, FontWeight weight) {
  const auto key = std::make_pair(family, weight);
  auto found = fonts_.find(key);
  if (found == fonts_.end()) {
    const auto file = LocateFontFile(family, weight);
    // The size given here is only a start, as Render sets the real one.
    FontPointer font(file.has_value() ? TTF_OpenFont(file->c_str(), kSmallestFontPixels) : nullptr);
    if (!font) {
      std::cerr << "No font for '" << family << "'" << (file.has_value() ? " in " + *file : std::string())
                << "; its texts are not drawn\n";
    }
    // A font that could not be opened is stored as null too, so it is searched for and reported
    // once, not at every draw.
    found = fonts_.emplace(key, std::move(font)).first;
  }
  return found->second.get();
}

TextPainter::TextTexture TextPainter::Fit(TTF_Font* font, const DrawItem& item, int widthPixels,
                                          int heightPixels) const {
  // A negative width would become a huge wrap length once unsigned; 0 makes SDL_ttf break lines
  // only at newlines.
  const int wrapPixels = std::max(widthPixels, 0);
  int fontPixels = std::max(static_cast<int>(std::lround(item.fontPixels)), kSmallestFontPixels);
  while (true) {
    TextTexture text = Render(font, item.content, fontPixels, wrapPixels, item.alignment, ColourOf(item.color));
    const bool fits = text.width <= std::max(widthPixels, 1) && text.height <= std::max(heightPixels, 1);
    // At the smallest size the text is returned even if it is still too large, and a failed render
    // ends the loop at once.
    if (fits || fontPixels <= kSmallestFontPixels || !text.texture) {
      return text;
    }
    fontPixels = std::max(kSmallestFontPixels, static_cast<int>(static_cast<float>(fontPixels) * kShrinkStep));
  }
}

TextPainter::TextTexture TextPainter::Render(TTF_Font* font, const std::string& text, int fontPixels, int wrapPixels,
                                             TextAlignment alignment, SDL_Color colour) const {
  TTF_SetFontSize(font, fontPixels);
  TTF_SetFontWrappedAlign(font, WrappedAlignment(alignment));
  // Glyphs are made opaque because Draw applies the item's alpha; keeping it here would fade the
  // text twice.
  colour.a = 255;
  const SurfacePointer surface(
      TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), colour, static_cast<Uint32>(wrapPixels)));
  if (!surface) {
    return {};
  }
  TexturePointer texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  if (texture) {
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  }
  return {std::move(texture), surface->w, surface->h};
}

}  // namespace platform::sdl
