/*
 * Saves a frame as a PNG by reading back a renderer's pixels. One overload reads a renderer that
 * has already drawn; the other draws the engine's scene with a software renderer into a surface in
 * memory, then hands that renderer to the first. Each step that fails stops the work and reports
 * its reason through one helper.
 */
#include "platform/sdl/Screenshot.h"

#include <iostream>

#include <SDL_image.h>

#include "platform/Engine.h"
#include "platform/sdl/DrawList.h"
#include "platform/sdl/GamePictures.h"
#include "platform/sdl/PicturePainter.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/TrueTypeSession.h"

namespace platform::sdl {
namespace {

// At four bytes a pixel, a square of this side already takes 1 GiB.
constexpr int kLargestSide = 16384;

bool Fail(const std::string& path, const std::string& reason) {
  std::cerr << "Cannot write the screenshot '" << path << "': " << reason << '\n';
  return false;
}

}  // namespace

// Call it before presenting: SDL does not promise the back buffer's contents afterwards.
bool WriteScreenshot(SDL_Renderer* renderer, const std::string& path) {
  int width = 0;
  int height = 0;
  if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) {
    return Fail(path, SDL_GetError());
  }
  const SurfacePointer surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface) {
    return Fail(path, SDL_GetError());
  }
  // SDL converts to the surface's format here, so the renderer's own pixel format does not matter.
  if (SDL_RenderReadPixels(renderer, nullptr, surface->format->format, surface->pixels, surface->pitch) != 0) {
    return Fail(path, SDL_GetError());
  }
  if (IMG_SavePNG(surface.get(), path.c_str()) != 0) {
    return Fail(path, IMG_GetError());
  }
  return true;
}

bool WriteScreenshot(const Engine& engine, const std::string& path, PixelSize size) {
  if (size.width <= 0 || size.height <= 0 || size.width > kLargestSide || size.height > kLargestSide) {
    return Fail(path, "the size " + std::to_string(size.width) + "x" + std::to_string(size.height) +
                          " is not between 1 and " + std::to_string(kLargestSide) + " pixels a side");
  }
  // Declared before the renderer, which draws into it, so that it is freed after it.
  const SurfacePointer surface(SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface) {
    return Fail(path, SDL_GetError());
  }
  const RendererPointer renderer(SDL_CreateSoftwareRenderer(surface.get()));
  if (!renderer) {
    return Fail(path, SDL_GetError());
  }
  const TrueTypeSession fonts;
  const PicturePainter painter(engine.catalogue(), PictureFontFile());
  SceneRenderer sceneRenderer(renderer.get(), PaintWith(painter));
  // A copy, so that fitting it to the picture's size leaves the engine's camera alone.
  Camera camera = engine.camera();
  camera.SetScreenSize(static_cast<float>(size.width), static_cast<float>(size.height));
  sceneRenderer.Draw(DrawList::Of(engine.scene(), camera));
  return WriteScreenshot(renderer.get(), path);
}

}  // namespace platform::sdl
