#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/MessageFade.h"
#include "platform/Task.h"

namespace klondike {

class UserInput;

// The game's controls outside the table.
class UIButtons : public platform::ComponentOf<UIButtons> {
 public:
  // The menu panel is open: the touch handler counts no taps meanwhile.
  static inline bool UItoggled = false;

  void Awake() override;
  void Start() override;

  // The first launch's message about double taps: fades in, holds, fades out, and clears the
  // first-launch flag.
  [[nodiscard]] platform::Task ShowDoubletapMessage();

  // The auto-complete button: starts the touch handler's auto-complete as a task of this
  // object, once a game.
  void AutoComplete();

  // Scene settings.
  platform::ObjectId doubleTap = platform::kNoObject;

  UserInput* ui = nullptr;
  // The auto-complete button has started its task.
  bool isDirty = false;

 private:
  void SwitchCardSoundsBySetting();

  platform::MessageFade doubleTapFade_;
};

}  // namespace klondike
