#pragma once

#include <string>

#include <SDL.h>

#include "platform/sdl/EventTranslator.h"
#include "platform/sdl/LostWindowWatch.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/WindowSettings.h"

namespace platform::sdl {

// Which SDL renderer draws into the window.
enum class RendererKind { Accelerated, Software };

// The game's resizable, high-density aware window and its renderer. A graphics processor gets
// an accelerated renderer; where OpenGL is only a rasterizer on the processor (as under Xvfb),
// SDL's software renderer is far cheaper and is used instead. The first window takes the size
// asked for where the display has room for it, else the same shape as large as fits.
class Window {
 public:
  Window(int width, int height, WindowVisibility visibility);
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();

  [[nodiscard]] bool IsOpen() const { return renderer_ != nullptr; }
  // Why the window is not open.
  [[nodiscard]] const std::string& error() const { return error_; }
  [[nodiscard]] SDL_Renderer* renderer() const { return renderer_.get(); }
  [[nodiscard]] RendererKind rendererKind() const { return rendererKind_; }
  [[nodiscard]] WindowGeometry geometry() const;
  void SetIcon(SDL_Surface* icon);
  // Takes note of events about the window itself; true once another program has destroyed it.
  void Notice(const SDL_Event& event) { lostWindow_.Notice(event); }
  [[nodiscard]] bool IsLost() const { return lostWindow_.IsLost(); }

 private:
  [[nodiscard]] RendererKind ChooseRenderer() const;
  void Open(int width, int height, WindowVisibility visibility);
  void Fail(const std::string& what);

  bool videoStarted_ = false;
  std::string error_;
  RendererKind rendererKind_ = RendererKind::Software;
  LostWindowWatch lostWindow_;
  WindowPointer window_;
  RendererPointer renderer_;
};

}  // namespace platform::sdl
