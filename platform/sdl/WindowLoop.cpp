#include "platform/sdl/WindowLoop.h"

#include <cstdint>
#include <iostream>

#include "platform/Engine.h"
#include "platform/sdl/DrawList.h"
#include "platform/sdl/EventTranslator.h"
#include "platform/sdl/FirstFrameNotice.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/GamePictures.h"
#include "platform/sdl/PicturePainter.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/TrueTypeSession.h"
#include "platform/sdl/Window.h"

namespace platform::sdl {
namespace {

// One open window running the engine frame after frame.
class WindowLoop {
 public:
  WindowLoop(Engine& engine, Window& window)
      : engine_(&engine),
        window_(&window),
        painter_(PictureFontFile()),
        sceneRenderer_(window.renderer(), PaintWith(painter_)) {
    // The frame hook may turn world points into screen points before the first frame.
    FitCameraToWindow();
  }

  // Runs frames until the window closes or the hook says to stop.
  void Run(const std::function<bool()>& beforeFrame) {
    while (!beforeFrame || beforeFrame()) {
      if (!HandleEvents()) {
        return;
      }
      RunFrame();
      PresentIfChanged();
      pacer_.WaitForNextFrame();
    }
  }

  // Draws the current frame again and writes it out.
  [[nodiscard]] bool WriteScreenshot(const std::string& path) {
    FitCameraToWindow();
    sceneRenderer_.Draw(CurrentDrawList());
    return sdl::WriteScreenshot(window_->renderer(), path);
  }

 private:
  // False when the window has been closed.
  [[nodiscard]] bool HandleEvents() {
    translator_.SetGeometry(window_->geometry());
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
      if (event.type == SDL_QUIT) {
        return false;
      }
      if (event.type == SDL_RENDER_DEVICE_RESET) {
        sceneRenderer_.ForgetTextures();
      }
      if (event.type == SDL_WINDOWEVENT || event.type == SDL_RENDER_DEVICE_RESET) {
        redrawNeeded_ = true;
      }
      translator_.Translate(event, engine_->input());
    }
    return true;
  }

  void RunFrame() {
    FitCameraToWindow();
    engine_->RunFrame(pacer_.BeginFrame());
  }

  void FitCameraToWindow() {
    const WindowGeometry geometry = window_->geometry();
    engine_->camera().SetScreenSize(static_cast<float>(geometry.pixelWidth), static_cast<float>(geometry.pixelHeight));
  }

  [[nodiscard]] DrawList CurrentDrawList() const { return DrawList::Of(engine_->scene(), engine_->camera()); }

  // An unchanged frame is not drawn again, so that an idle table costs next to nothing.
  void PresentIfChanged() {
    const DrawList list = CurrentDrawList();
    const std::uint64_t fingerprint = list.Fingerprint();
    if (!redrawNeeded_ && presentedFingerprint_ == fingerprint) {
      return;
    }
    sceneRenderer_.Draw(list);
    SDL_RenderPresent(window_->renderer());
    if (!presentedFingerprint_.has_value()) {
      std::cerr << FirstFrameNotice() << '\n';
    }
    presentedFingerprint_ = fingerprint;
    redrawNeeded_ = false;
  }

  Engine* engine_;
  Window* window_;
  TrueTypeSession fonts_;
  PicturePainter painter_;
  SceneRenderer sceneRenderer_;
  EventTranslator translator_;
  FramePacer pacer_{kWindowFramesPerSecond};
  std::optional<std::uint64_t> presentedFingerprint_;
  bool redrawNeeded_ = true;
};

}  // namespace

int RunWindow(Engine& engine, const WindowSettings& settings) {
  EventTranslator::AskForUntwinnedEvents();
  Window window(settings.width, settings.height, settings.visibility);
  if (!window.IsOpen()) {
    std::cerr << window.error() << '\n';
    return 1;
  }
  WindowLoop loop(engine, window);
  loop.Run(settings.beforeFrame);
  if (settings.screenshotPath.has_value() && !loop.WriteScreenshot(*settings.screenshotPath)) {
    return 1;
  }
  return 0;
}

}  // namespace platform::sdl
