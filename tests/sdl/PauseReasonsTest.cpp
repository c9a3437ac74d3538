/*
 * Feeds sequences of SDL window and application events to a PauseReasons and checks whether it
 * then says the game is paused. Each case starts from a new object, so its events are the whole
 * history behind the answer.
 */
#include "platform/sdl/PauseReasons.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/sdl/WindowEvents.h"

namespace platform::sdl {
namespace {

using testing::WindowEvent;

// Sets only the type, which is all that tells these application events apart; the rest stays zero.
SDL_Event ApplicationEvent(SDL_EventType what) {
  SDL_Event event{};
  event.type = what;
  return event;
}

TEST(PauseReasons, PausedWhileMinimisedHiddenOrInTheBackground) {
  struct Case {
    const char* what;
    std::vector<SDL_Event> events;
    bool paused;
  };
  // Being minimised and being hidden have to be remembered separately. In the case that is
  // minimised, hidden and then shown, the last event takes away only the hiding, so the pause
  // remains; a single paused flag would be cleared there.
  const std::vector<Case> cases{
      {"nothing happened", {}, false},
      {"minimised", {WindowEvent(SDL_WINDOWEVENT_MINIMIZED)}, true},
      {"restored", {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), WindowEvent(SDL_WINDOWEVENT_RESTORED)}, false},
      {"maximised from the task bar",
       {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), WindowEvent(SDL_WINDOWEVENT_MAXIMIZED)},
       false},
      {"hidden", {WindowEvent(SDL_WINDOWEVENT_HIDDEN)}, true},
      {"shown again", {WindowEvent(SDL_WINDOWEVENT_HIDDEN), WindowEvent(SDL_WINDOWEVENT_SHOWN)}, false},
      {"shown but still minimised",
       {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), WindowEvent(SDL_WINDOWEVENT_HIDDEN),
        WindowEvent(SDL_WINDOWEVENT_SHOWN)},
       true},
      {"in the background", {ApplicationEvent(SDL_APP_WILLENTERBACKGROUND)}, true},
      {"back in the foreground",
       {ApplicationEvent(SDL_APP_WILLENTERBACKGROUND), ApplicationEvent(SDL_APP_DIDENTERBACKGROUND),
        ApplicationEvent(SDL_APP_DIDENTERFOREGROUND)},
       false},
      {"a resize changes nothing", {WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED)}, false},
  };
  for (const Case& pause : cases) {
    PauseReasons reasons;
    for (const SDL_Event& event : pause.events) {
      reasons.Notice(event);
    }
    EXPECT_EQ(reasons.IsPaused(), pause.paused) << pause.what;
  }
}

}  // namespace
}  // namespace platform::sdl
