/*
 * Gives SDL, SDL_ttf and SDL_mixer objects a single owner each, with the pointer's type choosing
 * the freeing function. A unique_ptr skips its deleter when null, so a failed creation can be
 * wrapped first and tested after.
 */
#pragma once

#include <memory>

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

namespace platform::sdl {

// Owning pointers that free SDL objects with their own functions.
struct SdlDeleter {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
  // Frees the renderer's textures too, so texture owners must go first.
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
  void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
  // Halts a channel still playing the chunk.
  void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};

using WindowPointer = std::unique_ptr<SDL_Window, SdlDeleter>;
using RendererPointer = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using TexturePointer = std::unique_ptr<SDL_Texture, SdlDeleter>;
using SurfacePointer = std::unique_ptr<SDL_Surface, SdlDeleter>;
using FontPointer = std::unique_ptr<TTF_Font, SdlDeleter>;
using ChunkPointer = std::unique_ptr<Mix_Chunk, SdlDeleter>;

}  // namespace platform::sdl
