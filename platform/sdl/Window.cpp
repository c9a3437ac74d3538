#include "platform/sdl/Window.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "platform/sdl/OpenGlProbe.h"
#include "platform/sdl/WindowSizing.h"

namespace platform::sdl {
namespace {

// Drivers that show nothing: without a display SDL falls back to one of them, and a game window
// nobody can see would run until killed. Asked for by name, they are fine (tests use them).
bool IsStandInDriver(const char* driver) {
  const std::string_view name = driver != nullptr ? driver : "";
  return name == "offscreen" || name == "dummy";
}

// The game takes no typed text, only keys, so Xlib's input method needs no table of compose
// sequences: reading the locale's table costs more than the rest of opening the display. A table
// the player names in the environment is left alone.
void ReadNoComposeTable() {
#if defined(__linux__) || defined(__FreeBSD__)
  setenv("XCOMPOSEFILE", "/dev/null", 0);
#endif
}

// The first display's usable area decides; without one the size asked for stands.
WindowSize FirstSize(int width, int height) {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
    return {width, height};
  }
  return FitToUsableArea({width, height}, {usable.w, usable.h});
}

}  // namespace

Window::Window(int width, int height, WindowVisibility visibility) {
  ReadNoComposeTable();
  videoStarted_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (!videoStarted_) {
    Fail("Cannot start the video subsystem");
    return;
  }
  if (IsStandInDriver(SDL_GetCurrentVideoDriver()) && SDL_GetHint(SDL_HINT_VIDEODRIVER) == nullptr) {
    error_ = "Cannot open a window: there is no display (SDL found only its " +
             std::string(SDL_GetCurrentVideoDriver()) + " video driver)";
    return;
  }
  Open(width, height, visibility);
}

Window::~Window() {
  renderer_.reset();
  window_.reset();
  lostWindow_.CatchLateErrors();
  if (videoStarted_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

RendererKind Window::ChooseRenderer() const {
  // A renderer asked for by name in the environment is SDL's to pick.
  if (SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr) {
    return RendererKind::Accelerated;
  }
#ifdef __EMSCRIPTEN__
  // A page draws with the browser's WebGL, which cannot be probed beforehand; without it, SDL's
  // accelerated renderer is not made and the software one below takes its place.
  return RendererKind::Accelerated;
#endif
  if (!HasGraphicsDevice()) {
    return RendererKind::Software;
  }
  return ProbeOpenGl() == OpenGlKind::Software ? RendererKind::Software : RendererKind::Accelerated;
}

void Window::Open(int width, int height, WindowVisibility visibility) {
  rendererKind_ = ChooseRenderer();
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= visibility == WindowVisibility::Hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  if (rendererKind_ == RendererKind::Software) {
    // Straight into the window's own framebuffer: an OpenGL texture would only add a copy.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  const WindowSize first = FirstSize(width, height);
  window_.reset(
      SDL_CreateWindow("Klondike", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, first.width, first.height, flags));
  if (!window_) {
    Fail("Cannot open a window");
    return;
  }
  const WindowSize minimum = MinimumWindowSize(first);
  SDL_SetWindowMinimumSize(window_.get(), minimum.width, minimum.height);
  lostWindow_.Watch(window_.get());
  if (rendererKind_ == RendererKind::Accelerated) {
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED));
  }
  if (!renderer_) {
    rendererKind_ = RendererKind::Software;
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  }
  if (!renderer_) {
    Fail("Cannot make a renderer for the window");
  }
}

void Window::SetIcon(SDL_Surface* icon) {
  if (icon != nullptr) {
    SDL_SetWindowIcon(window_.get(), icon);
  }
}

void Window::Fail(const std::string& what) { error_ = what + ": " + SDL_GetError(); }

WindowGeometry Window::geometry() const {
  WindowGeometry geometry;
  SDL_GetWindowSize(window_.get(), &geometry.windowWidth, &geometry.windowHeight);
  SDL_GetRendererOutputSize(renderer_.get(), &geometry.pixelWidth, &geometry.pixelHeight);
  geometry.windowWidth = std::max(geometry.windowWidth, 1);
  geometry.windowHeight = std::max(geometry.windowHeight, 1);
  geometry.pixelWidth = std::max(geometry.pixelWidth, 1);
  geometry.pixelHeight = std::max(geometry.pixelHeight, 1);
  return geometry;
}

}  // namespace platform::sdl
