#pragma once

#include "platform/Component.h"

namespace klondike {

// Keeps a help control dimmed, taking no press, while the rewarded video is not ready, so that
// presses while the service is offline pile up no waiting tasks.
class HelpControl : public platform::ComponentOf<HelpControl> {
 public:
  void Update() override;
};

}  // namespace klondike
