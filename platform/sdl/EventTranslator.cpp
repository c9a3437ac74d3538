/*
 * Sorts SDL events by type and turns touch, left-button, pointer and key events into calls on the
 * Input it is given, with positions scaled to render pixels by the geometry last set. Two facts
 * last between events: which finger is followed, and whether the left button is held. They tie
 * every drag and lift passed on to a press that was accepted before it.
 */
#include "platform/sdl/EventTranslator.h"

#include <string>

namespace platform::sdl {

void EventTranslator::AskForUntwinnedEvents() {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

void EventTranslator::Translate(const SDL_Event& event, Input& input) {
  switch (event.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      TranslateFinger(event.tfinger, input);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      TranslateMouseButton(event.button, input);
      break;
    case SDL_MOUSEMOTION:
      TranslateMouseMotion(event.motion, input);
      break;
    case SDL_KEYDOWN:
      TranslateKey(event.key, input);
      break;
    default:
      break;
  }
}

void EventTranslator::TranslateFinger(const SDL_TouchFingerEvent& finger, Input& input) {
  if (finger.touchId == SDL_MOUSE_TOUCHID) {
    return;
  }
  const ScreenPoint point = FromNormalized(finger.x, finger.y);
  if (finger.type == SDL_FINGERDOWN) {
    if (!followedFinger_.has_value()) {
      followedFinger_ = finger.fingerId;
      input.FingerDown(point);
    }
    return;
  }
  // An empty optional is unequal to any id, so moves and lifts are dropped here both for other
  // fingers and when none is followed.
  if (followedFinger_ != finger.fingerId) {
    return;
  }
  if (finger.type == SDL_FINGERUP) {
    // Fingers still resting on the screen do not take over; the next SDL_FINGERDOWN picks the new
    // one.
    followedFinger_.reset();
    input.FingerUp(point);
  } else {
    input.FingerMoved(point);
  }
}

void EventTranslator::TranslateMouseButton(const SDL_MouseButtonEvent& button, Input& input) {
  if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) {
    return;
  }
  const ScreenPoint point = FromWindow(button.x, button.y);
  if (button.type == SDL_MOUSEBUTTONDOWN) {
    if (!mouseButtonHeld_) {
      mouseButtonHeld_ = true;
      input.MouseButtonDown(point);
      input.FingerDown(point);
    }
  } else if (mouseButtonHeld_) {
    mouseButtonHeld_ = false;
    // Input learns the release position before the lift, even if no motion event reported that
    // spot.
    input.MouseMoved(point);
    input.FingerUp(point);
  }
}

void EventTranslator::TranslateMouseMotion(const SDL_MouseMotionEvent& motion, Input& input) const {
  if (motion.which == SDL_TOUCH_MOUSEID) {
    return;
  }
  const ScreenPoint point = FromWindow(motion.x, motion.y);
  input.MouseMoved(point);
  if (mouseButtonHeld_) {
    input.FingerMoved(point);
  }
}

// A held key's repeats are not presses of their own. A phone's back button comes as the
// AC Back key.
void EventTranslator::TranslateKey(const SDL_KeyboardEvent& key, Input& input) {
  if (key.repeat != 0) {
    return;
  }
  const SDL_Keycode code = key.keysym.scancode == SDL_SCANCODE_AC_BACK ? SDLK_AC_BACK : key.keysym.sym;
  const std::string name = SDL_GetKeyName(code);
  if (name.empty()) {
    return;
  }
  // Ctrl's own key press can carry KMOD_CTRL, so both Ctrl keys are left out of the prefix; C with
  // Ctrl held gives "ctrl+C".
  const bool control = (key.keysym.mod & KMOD_CTRL) != 0 && code != SDLK_LCTRL && code != SDLK_RCTRL;
  input.KeyPressed(control ? "ctrl+" + name : name);
}

// With a window 800 wide drawn at 1600 pixels, x = 100 becomes 200. The window sizes are divisors
// and must not be zero.
ScreenPoint EventTranslator::FromWindow(int x, int y) const {
  const float scaleX = static_cast<float>(geometry_.pixelWidth) / static_cast<float>(geometry_.windowWidth);
  const float scaleY = static_cast<float>(geometry_.pixelHeight) / static_cast<float>(geometry_.windowHeight);
  return {static_cast<float>(x) * scaleX, static_cast<float>(y) * scaleY};
}

ScreenPoint EventTranslator::FromNormalized(float x, float y) const {
  return {x * static_cast<float>(geometry_.pixelWidth), y * static_cast<float>(geometry_.pixelHeight)};
}

}  // namespace platform::sdl
