#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace klondike {

class ScoreKeeper;

// The game clock: minutes and seconds since the scene's first frame, until the game is won.
class Timer : public platform::ComponentOf<Timer> {
 public:
  void Start() override;
  void Update() override;

  // The clock's state, class-level as the rest of the game reads it.
  static inline double curTimer = 0;
  static inline platform::ObjectId timerText = platform::kNoObject;
  static inline std::int32_t currentMinutes = 0;
  static inline std::int32_t currentSeconds = 0;

  // The time the clock shows, in whole seconds.
  [[nodiscard]] static std::int32_t ShownSeconds() { return currentMinutes * 60 + currentSeconds; }

 private:
  ScoreKeeper* s_ = nullptr;
};

}  // namespace klondike
