#pragma once

#include "platform/Component.h"

namespace klondike {

class UserInput;

// The game's controls outside the table.
class UIButtons : public platform::ComponentOf<UIButtons> {
 public:
  // The menu panel is open: the touch handler counts no taps meanwhile.
  static inline bool UItoggled = false;

  void Awake() override;
  void Start() override;

  // The auto-complete button: starts the touch handler's auto-complete as a task of this
  // object, once a game.
  void AutoComplete();

  UserInput* ui = nullptr;
  // The auto-complete button has started its task.
  bool isDirty = false;

 private:
  void SwitchCardSoundsBySetting();
};

}  // namespace klondike
