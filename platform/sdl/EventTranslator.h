#pragma once

#include <optional>

#include <SDL.h>

#include "platform/Input.h"

namespace platform::sdl {

// The size of the window in its own coordinates and of what the renderer draws, in pixels;
// they differ on high-density screens.
struct WindowGeometry {
  int windowWidth = 1;
  int windowHeight = 1;
  int pixelWidth = 1;
  int pixelHeight = 1;
};

// Turns SDL touch and mouse events into the engine's input events, in screen pixels. The first
// finger on the screen is the touch; the primary mouse button stands for it on the desktop.
// Keys go to the engine by their SDL names. Events that SDL makes up from the other kind (a mouse event from a touch, a touch from the
// mouse) are dropped, so that one tap counts once.
class EventTranslator {
 public:
  // Asks SDL not to make those events up in the first place.
  static void AskForUntwinnedEvents();

  void SetGeometry(WindowGeometry geometry) { geometry_ = geometry; }
  void Translate(const SDL_Event& event, Input& input);

 private:
  void TranslateFinger(const SDL_TouchFingerEvent& finger, Input& input);
  void TranslateMouseButton(const SDL_MouseButtonEvent& button, Input& input);
  void TranslateMouseMotion(const SDL_MouseMotionEvent& motion, Input& input) const;
  static void TranslateKey(const SDL_KeyboardEvent& key, Input& input);
  [[nodiscard]] ScreenPoint FromWindow(int x, int y) const;
  [[nodiscard]] ScreenPoint FromNormalized(float x, float y) const;

  WindowGeometry geometry_;
  std::optional<SDL_FingerID> followedFinger_;
  bool mouseButtonHeld_ = false;
};

}  // namespace platform::sdl
