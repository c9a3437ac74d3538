#pragma once

namespace klondike {

// The touch and the mouse handlers count taps the same way, each frame before it reads its
// input: the first tap starts the double-tap timer, a third tap starts a new count, and the
// count lapses once the timer has run past the double-tap time.
template <class Count>
void AdvanceTapCount(Count& clickCount, float& timer, float doubleClickTime, double deltaTime) {
  if (clickCount == 1) {
    timer += deltaTime;
  }
  if (clickCount == 3) {
    timer = 0;
    clickCount = 1;
  }
  if (timer > doubleClickTime) {
    timer = 0;
    clickCount = 0;
  }
}

}  // namespace klondike
