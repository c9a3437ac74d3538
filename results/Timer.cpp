/*
 * Runs the game clock: Start takes the zero point, and Update works out the elapsed time from it
 * afresh, so rounding errors do not add up.
 */
#include "results/Timer.h"

#include "platform/Engine.h"
#include "platform/Rounding.h"
#include "platform/Widgets.h"
#include "results/ScoreKeeper.h"
#include "results/TimeText.h"

namespace klondike {

void Timer::Start() {
  curTimer = engine().clock().time();
  timerText = gameObject().id();
  s_ = scene().FindComponent<ScoreKeeper>();
}

void Timer::Update() {
  // Returning early freezes the shown time at its last value once the game is won.
  if (s_ != nullptr && s_->hasWon()) {
    return;
  }
  const std::int32_t elapsed = platform::RoundToInt(engine().clock().time() - curTimer);
  // 75 elapsed seconds are kept as 1 minute and 15 seconds, which ShownSeconds adds up again.
  currentSeconds = elapsed % 60;
  currentMinutes = elapsed / 60;
  if (auto* text = gameObject().GetComponent<platform::Text>(); text != nullptr) {
    text->text = TimeText(elapsed);
  }
}

}  // namespace klondike
