/*
 * Hand-built SDL events go through an EventTranslator into an Input, and the checks read back the
 * touches, mouse state and key presses that come out. Events handed to the translator are checked
 * only after BeginFrame, so a frame here is a batch of translated events followed by that call.
 * The fixture keeps one translator and one input for the length of a test, which lets successive
 * frames form a single gesture. Where cases must not influence each other, a fresh pair is made
 * for each.
 */
#include "platform/sdl/EventTranslator.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform::sdl {
namespace {

// A window of 100 by 200 of its own units drawn at twice the density.
constexpr WindowGeometry kDoubleDensity{100, 200, 200, 400};
constexpr SDL_FingerID kFirstFinger = 11;
constexpr SDL_FingerID kSecondFinger = 12;
constexpr SDL_TouchID kTouchScreen = 3;
constexpr Uint32 kMouse = 0;

// The position is in window units, as SDL reports the mouse. SDL_Event is a union whose members
// all begin with the type, so writing it through the button member also sets event.type.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = kMouse, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event event{};
  event.button.type = type;
  event.button.which = which;
  event.button.button = button;
  event.button.x = x;
  event.button.y = y;
  return event;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = kMouse) {
  SDL_Event event{};
  event.motion.type = SDL_MOUSEMOTION;
  event.motion.which = which;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

// Unlike the mouse, a finger's x and y are fractions of the window from 0 to 1: with 200 by 400
// pixels, (0.5, 0.25) lands on (100, 100).
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = kTouchScreen) {
  SDL_Event event{};
  event.tfinger.type = type;
  event.tfinger.touchId = touch;
  event.tfinger.fingerId = finger;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

class EventTranslatorTest : public ::testing::Test {
 protected:
  // With this geometry a mouse position doubles on its way to pixels, so (10, 20) is expected as
  // (20, 40).
  EventTranslatorTest() { translator_.SetGeometry(kDoubleDensity); }

  // Feeds the events and forms the input state of the next frame from them.
  void Frame(const std::vector<SDL_Event>& events) {
    for (const SDL_Event& event : events) {
      translator_.Translate(event, input_);
    }
    // This has to follow the translation: the checks after a Frame call rely on the whole batch
    // having been taken into the new frame.
    input_.BeginFrame();
  }

  // The count is tested first, so GetTouch(0) is asked for only when there is a touch. A second
  // touch also makes this false.
  [[nodiscard]] bool TouchIs(TouchPhase phase) const {
    return input_.touchCount() == 1 && input_.GetTouch(0).phase == phase;
  }

  EventTranslator translator_;
  Input input_;
};

TEST_F(EventTranslatorTest, PrimaryMouseButtonIsTheFirstTouchAndAClickInPixels) {
  Frame({MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20)});
  EXPECT_TRUE(TouchIs(TouchPhase::Began));
  EXPECT_EQ(input_.GetTouch(0).position, (ScreenPoint{20, 40}));
  EXPECT_TRUE(input_.GetMouseButtonDown(0));
  EXPECT_EQ(input_.mousePosition(), (ScreenPoint{20, 40}));

  Frame({MouseMotion(30, 25)});
  EXPECT_TRUE(TouchIs(TouchPhase::Moved));
  EXPECT_EQ(input_.GetTouch(0).position, (ScreenPoint{60, 50}));
  // The button is still held here, but a press counts as down only on the frame it arrived in.
  EXPECT_FALSE(input_.GetMouseButtonDown(0));

  Frame({MouseButton(SDL_MOUSEBUTTONUP, 30, 25)});
  EXPECT_TRUE(TouchIs(TouchPhase::Ended));
  // An ended touch is still reported on the frame of its release, so it takes one more frame
  // without events for the count to reach 0.
  Frame({});
  EXPECT_EQ(input_.touchCount(), 0);
}

TEST_F(EventTranslatorTest, MouseMotionWithoutTheButtonOnlyMovesThePointer) {
  Frame({MouseMotion(5, 5)});
  EXPECT_EQ(input_.touchCount(), 0);
  EXPECT_EQ(input_.mousePosition(), (ScreenPoint{10, 10}));
}

// SDL can make mouse events out of touches, marked SDL_TOUCH_MOUSEID, and finger events out of the
// mouse, marked SDL_MOUSE_TOUCHID. Accepting them would count one press twice.
TEST_F(EventTranslatorTest, EventsMadeUpFromTheOtherDeviceAreDropped) {
  const std::vector<std::vector<SDL_Event>> twins{
      {MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_TOUCH_MOUSEID)},
      {MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_TOUCH_MOUSEID), MouseMotion(12, 20, SDL_TOUCH_MOUSEID),
       MouseButton(SDL_MOUSEBUTTONUP, 12, 20, SDL_TOUCH_MOUSEID)},
      {Finger(SDL_FINGERDOWN, kFirstFinger, 0.5F, 0.5F, SDL_MOUSE_TOUCHID)},
  };
  for (const auto& events : twins) {
    // These locals stand in for the fixture's pair, so a touch wrongly begun in one case cannot
    // carry over into the next.
    EventTranslator translator;
    Input input;
    for (const SDL_Event& event : events) {
      translator.Translate(event, input);
    }
    input.BeginFrame();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_FALSE(input.GetMouseButtonDown(0));
  }
}

TEST_F(EventTranslatorTest, TouchAndItsMouseTwinCountOnce) {
  // Both events mean the same pixel: the finger is at 0.5 * 200 and 0.25 * 400, the mouse at twice
  // (50, 50). The position therefore cannot tell which was taken; the touch count and the
  // unpressed mouse button do.
  Frame(
      {Finger(SDL_FINGERDOWN, kFirstFinger, 0.5F, 0.25F), MouseButton(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_TOUCH_MOUSEID)});
  EXPECT_TRUE(TouchIs(TouchPhase::Began));
  EXPECT_EQ(input_.GetTouch(0).position, (ScreenPoint{100, 100}));
  EXPECT_FALSE(input_.GetMouseButtonDown(0));
  Frame({Finger(SDL_FINGERUP, kFirstFinger, 0.5F, 0.25F), MouseButton(SDL_MOUSEBUTTONUP, 50, 50, SDL_TOUCH_MOUSEID)});
  EXPECT_TRUE(TouchIs(TouchPhase::Ended));
  Frame({});
  EXPECT_EQ(input_.touchCount(), 0);
}

TEST_F(EventTranslatorTest, OnlyTheFirstFingerIsFollowed) {
  Frame({Finger(SDL_FINGERDOWN, kFirstFinger, 0.1F, 0.1F), Finger(SDL_FINGERDOWN, kSecondFinger, 0.9F, 0.9F)});
  EXPECT_EQ(input_.GetTouch(0).position, (ScreenPoint{20, 40}));
  // The second finger's motion and lifting must neither move nor end the touch that belongs to the
  // first.
  Frame({Finger(SDL_FINGERMOTION, kSecondFinger, 0.8F, 0.8F), Finger(SDL_FINGERUP, kSecondFinger, 0.8F, 0.8F)});
  EXPECT_TRUE(TouchIs(TouchPhase::Stationary));
  Frame({Finger(SDL_FINGERMOTION, kFirstFinger, 0.2F, 0.1F)});
  EXPECT_TRUE(TouchIs(TouchPhase::Moved));
  EXPECT_EQ(input_.GetTouch(0).position, (ScreenPoint{40, 40}));
  Frame({Finger(SDL_FINGERUP, kFirstFinger, 0.2F, 0.1F)});
  EXPECT_TRUE(TouchIs(TouchPhase::Ended));
}

TEST_F(EventTranslatorTest, OtherMouseButtonsAreNotATouch) {
  Frame({MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, kMouse, SDL_BUTTON_RIGHT)});
  EXPECT_EQ(input_.touchCount(), 0);
  EXPECT_FALSE(input_.GetMouseButtonDown(0));
}

}  // namespace
}  // namespace platform::sdl

namespace platform::sdl {
namespace {

// A non-zero repeat marks an event that SDL sends because the key is being held, not newly
// pressed.
SDL_Event Key(SDL_Keycode code, SDL_Scancode scancode, Uint16 modifiers = KMOD_NONE, Uint8 repeat = 0) {
  SDL_Event event{};
  event.key.type = SDL_KEYDOWN;
  event.key.keysym.sym = code;
  event.key.keysym.scancode = scancode;
  event.key.keysym.mod = modifiers;
  event.key.repeat = repeat;
  return event;
}

TEST(EventTranslatorKeys, PassesKeysByNameWithTheBackButtonAsACBackAndNoRepeats) {
  struct Case {
    SDL_Event event;
    const char* seen;
  };
  const std::vector<Case> cases{
      {Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE), "Escape"},
      {Key(SDLK_AC_BACK, SDL_SCANCODE_AC_BACK), "AC Back"},
      // A phone may report its back button by the scan code alone.
      {Key(SDLK_UNKNOWN, SDL_SCANCODE_AC_BACK), "AC Back"},
      {Key(SDLK_z, SDL_SCANCODE_Z, KMOD_LCTRL), "ctrl+Z"},
      {Key(SDLK_LEFT, SDL_SCANCODE_LEFT), "Left"},
  };
  for (const Case& example : cases) {
    Input input;
    EventTranslator translator;
    translator.Translate(example.event, input);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(example.seen)) << example.seen;
    // No event comes between the two BeginFrame calls, so the press has to lapse by itself,
    // without a key-up.
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyDown(example.seen)) << example.seen << " is down on one frame only";
  }
  Input input;
  EventTranslator translator;
  translator.Translate(Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, 1), input);
  input.BeginFrame();
  EXPECT_FALSE(input.GetKeyDown("Escape")) << "a held key's repeat is no press";
}

}  // namespace
}  // namespace platform::sdl
