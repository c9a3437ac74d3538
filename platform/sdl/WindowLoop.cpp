#include "platform/sdl/WindowLoop.h"

#include <cstdint>
#include <iostream>
#include <memory>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/Engine.h"
#include "platform/sdl/DrawList.h"
#include "platform/sdl/EventTranslator.h"
#include "platform/sdl/FirstFrameNotice.h"
#include "platform/sdl/FrameChangeWatch.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/GamePictures.h"
#include "platform/sdl/PauseReasons.h"
#include "platform/sdl/PicturePainter.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/StateSignal.h"
#include "platform/sdl/StopSignals.h"
#include "platform/sdl/TrueTypeSession.h"
#include "platform/sdl/Window.h"
#include "platform/sdl/WindowIcon.h"

namespace platform::sdl {
namespace {

constexpr int kLookForSignalsMilliseconds = 500;

// One open window running the engine frame after frame.
class WindowLoop {
 public:
  WindowLoop(Engine& engine, Window& window, Diagnostics diagnostics, PictureAhead table)
      : engine_(&engine),
        window_(&window),
        diagnostics_(diagnostics),
        painter_(engine.catalogue(), PictureFontFile()),
        sceneRenderer_(window.renderer(), PaintWith(painter_)) {
    sceneRenderer_.TakeTableAhead(std::move(table));
    MarkStartUpStep("card font found and opened");
    // The frame hook may turn world points into screen points before the first frame.
    FitCameraToWindow();
  }

  // Runs frames until the window closes or the hook says to stop.
  void Run(const std::function<bool()>& beforeFrame, const std::function<void()>& stateAsked) {
    while (!beforeFrame || beforeFrame()) {
      if (!HandleEvents() || !WaitWhilePaused()) {
        return;
      }
      RunAndPresentFrame();
      if (stateSignal_.TakeRequest() && stateAsked) {
        stateAsked();
      }
      pacer_.WaitForNextFrame();
    }
  }

  // One frame of a loop that something else repeats, as a browser does when it paints: no wait
  // for an event or for the next frame's time. While nobody can see the game, no frame runs.
  // False when the loop is to end.
  [[nodiscard]] bool RunOneFrame(const std::function<bool()>& beforeFrame) {
    if (!HandleEvents()) {
      return false;
    }
    if (pauseReasons_.IsPaused()) {
      pacer_.Restart();
      redrawNeeded_ = true;
      return true;
    }
    if (beforeFrame && !beforeFrame()) {
      return false;
    }
    RunAndPresentFrame();
    return true;
  }

  // Draws the current frame again and writes it out.
  [[nodiscard]] bool WriteScreenshot(const std::string& path) {
    FitCameraToWindow();
    sceneRenderer_.Draw(CurrentDrawList());
    return sdl::WriteScreenshot(window_->renderer(), path);
  }

 private:
  // False when the window has been closed or the loop has been asked to end.
  [[nodiscard]] bool HandleEvents() {
    translator_.SetGeometry(window_->geometry());
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
      if (!HandleEvent(event)) {
        return false;
      }
    }
    return !IsEndAsked();
  }

  [[nodiscard]] bool HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
      return false;
    }
    // The system may end an application in the background, or one it is ending, without
    // another word, so the game keeps what it must now.
    if (event.type == SDL_APP_WILLENTERBACKGROUND || event.type == SDL_APP_TERMINATING) {
      engine_->NoticeApplicationLeaving();
    }
    window_->Notice(event);
    pauseReasons_.Notice(event);
    if (event.type == SDL_RENDER_DEVICE_RESET) {
      sceneRenderer_.ForgetTextures();
    }
    if (event.type == SDL_WINDOWEVENT || event.type == SDL_RENDER_DEVICE_RESET) {
      redrawNeeded_ = true;
    }
    translator_.Translate(event, engine_->input());
    return true;
  }

  [[nodiscard]] bool IsEndAsked() const { return stopSignals_.IsStopAsked() || window_->IsLost(); }

  // While nobody can see the game, no frame runs and nothing is drawn: the loop sleeps until an
  // event comes. A signal does not wake SDL's wait, so the wait ends now and then to look for
  // one. The first frame afterwards is one frame long, so the game's clock skips the pause.
  // False when the window is closed meanwhile.
  [[nodiscard]] bool WaitWhilePaused() {
    if (!pauseReasons_.IsPaused()) {
      return true;
    }
    while (pauseReasons_.IsPaused()) {
      SDL_Event event;
      if (SDL_WaitEventTimeout(&event, kLookForSignalsMilliseconds) != 0 && !HandleEvent(event)) {
        return false;
      }
      if (!HandleEvents()) {
        return false;
      }
    }
    pacer_.Restart();
    redrawNeeded_ = true;
    return true;
  }

  void RunAndPresentFrame() {
    FitCameraToWindow();
    engine_->RunFrame(pacer_.BeginFrame());
    if (!presentedFingerprint_.has_value()) {
      MarkStartUpStep("first frame run");
    }
    PresentIfChanged();
  }

  void FitCameraToWindow() {
    const WindowGeometry geometry = window_->geometry();
    engine_->camera().SetScreenSize(static_cast<float>(geometry.pixelWidth), static_cast<float>(geometry.pixelHeight));
  }

  [[nodiscard]] DrawList CurrentDrawList() const { return DrawList::Of(engine_->scene(), engine_->camera()); }

  // An unchanged frame is not drawn again, so that an idle table costs next to nothing: the
  // watch knows most unchanged frames without a draw list, and the fingerprint finds the rest
  // (a card that went away and came back).
  void PresentIfChanged() {
    if (!redrawNeeded_ && !changeWatch_.MayHaveChanged(engine_->scene(), engine_->camera())) {
      return;
    }
    const DrawList list = CurrentDrawList();
    changeWatch_.NoticeLooked(engine_->scene(), engine_->camera());
    const std::uint64_t fingerprint = list.Fingerprint();
    if (!redrawNeeded_ && presentedFingerprint_ == fingerprint) {
      return;
    }
    sceneRenderer_.Draw(list, DrawnAgain());
    if (!presentedFingerprint_.has_value()) {
      MarkStartUpStep("first frame drawn");
    }
    SDL_RenderPresent(window_->renderer());
    if (!presentedFingerprint_.has_value()) {
      TellFirstFrameShown();
      // Nothing in the window shows the icon, so it waits until the window does.
      SetWindowIcon();
    }
    presentedFingerprint_ = fingerprint;
    redrawNeeded_ = false;
  }

  void SetWindowIcon() {
    const SurfacePointer icon(PaintWindowIcon(PaintWith(painter_), engine_->catalogue().iconPicture()));
    window_->SetIcon(icon.get());
  }

  // SDL's software renderer draws into the window's own pixels, which keep the frame presented
  // last; any other renderer's target holds nothing certain after a present, and a window event
  // (an exposure, a new size) may have spoilt them.
  [[nodiscard]] SceneRenderer::Redraw DrawnAgain() const {
    return window_->rendererKind() == RendererKind::Software && !redrawNeeded_ ? SceneRenderer::Redraw::Changes
                                                                              : SceneRenderer::Redraw::Whole;
  }

  void TellFirstFrameShown() const {
    MarkStartUpStep("first frame presented");
    if (diagnostics_ == Diagnostics::StandardError) {
      std::cerr << StartUpTimeline() << FirstFrameNotice() << '\n';
    }
  }

  Engine* engine_;
  Window* window_;
  Diagnostics diagnostics_;
  StopSignals stopSignals_;
  StateSignal stateSignal_;
  PauseReasons pauseReasons_;
  TrueTypeSession fonts_;
  PicturePainter painter_;
  SceneRenderer sceneRenderer_;
  EventTranslator translator_;
  FramePacer pacer_{kWindowFramesPerSecond};
  FrameChangeWatch changeWatch_;
  std::optional<std::uint64_t> presentedFingerprint_;
  bool redrawNeeded_ = true;
};

#ifdef __EMSCRIPTEN__

// What the browser's frames run; it lives as long as the page.
struct BrowserLoop {
  Engine* engine;
  std::unique_ptr<Window> window;
  std::unique_ptr<WindowLoop> loop;
  WindowSettings settings;
};

// The page's one loop, for its script to ask about.
BrowserLoop* pageLoop = nullptr;

void RunBrowserFrame(void* argument) {
  auto* browser = static_cast<BrowserLoop*>(argument);
  if (!browser->loop->RunOneFrame(browser->settings.beforeFrame)) {
    emscripten_cancel_main_loop();
  }
}

// A hidden page runs no frame, and a phone's browser may discard it without another word, as it
// may a closing one; so the game keeps what it must the moment the page is hidden, from the
// browser's own event, without waiting for a frame.
int KeepWhatMattersWhenHidden(void* argument, SDL_Event* event) {
  const bool hidden = event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_HIDDEN;
  if (hidden || event->type == SDL_APP_TERMINATING) {
    static_cast<BrowserLoop*>(argument)->engine->NoticeApplicationLeaving();
  }
  return 1;
}

// Hands the loop to the browser, which runs a frame each time it paints. The page never ends
// the program, so this call does not return: the browser unwinds the caller's stack without
// destroying what it holds, which stays in use.
[[noreturn]] void RunInBrowser(std::unique_ptr<Window> window, const WindowSettings& settings, Engine& engine,
                               PictureAhead table) {
  auto* browser = new BrowserLoop{&engine, std::move(window), nullptr, settings};
  browser->loop = std::make_unique<WindowLoop>(engine, *browser->window, settings.diagnostics, std::move(table));
  pageLoop = browser;
  SDL_AddEventWatch(KeepWhatMattersWhenHidden, browser);
  emscripten_set_main_loop_arg(RunBrowserFrame, browser, 0, 1);
  __builtin_unreachable();
}

#endif

// The felt under everything is the first frame's largest picture, and has no letters on it: it is
// painted while the window opens and the rest of the first frame is made, at the size asked for,
// which the window has unless the screen is smaller or has more pixels to a point.
PictureAhead PaintTableAhead(const Catalogue& catalogue, int width, int height) {
  return SceneRenderer::PaintTableAhead(width, height, [&catalogue, width, height] {
    return PicturePainter::PaintWithoutLetters(catalogue, DrawList::kTablePicture, width, height);
  });
}

}  // namespace

int RunWindow(Engine& engine, const WindowSettings& settings) {
  MarkStartUpStep("game loaded");
  PictureAhead table = PaintTableAhead(engine.catalogue(), settings.width, settings.height);
  EventTranslator::AskForUntwinnedEvents();
  auto window = std::make_unique<Window>(settings.width, settings.height, settings.visibility);
  if (!window->IsOpen()) {
    std::cerr << window->error() << '\n';
    return 1;
  }
  MarkStartUpStep(window->rendererKind() == RendererKind::Software ? "window open, software renderer"
                                                                   : "window open, accelerated renderer");
#ifdef __EMSCRIPTEN__
  RunInBrowser(std::move(window), settings, engine, std::move(table));
#else
  WindowLoop loop(engine, *window, settings.diagnostics, std::move(table));
  loop.Run(settings.beforeFrame, settings.stateAsked);
  engine.NoticeApplicationLeaving();
  if (settings.screenshotPath.has_value() && !loop.WriteScreenshot(*settings.screenshotPath)) {
    return 1;
  }
  return 0;
#endif
}

}  // namespace platform::sdl

#ifdef __EMSCRIPTEN__

// Writes "klondike-state " and the game's state JSON to the console, as the page asks.
extern "C" EMSCRIPTEN_KEEPALIVE void klondike_write_state() {
  const auto* loop = platform::sdl::pageLoop;
  if (loop != nullptr && loop->settings.describeState) {
    std::cout << "klondike-state " << loop->settings.describeState() << std::endl;
  }
}

#endif
