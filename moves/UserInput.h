#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace klondike {

class Solitaire;

// The touch handler: turns the player's taps into game actions and holds the selection.
class UserInput : public platform::ComponentOf<UserInput> {
 public:
  void Start() override;

  // The selected object; the handler's own object stands for an empty selection.
  [[nodiscard]] platform::GameObject* Selection() const;
  void Select(const platform::GameObject& object) { slot1 = object.id(); }
  void ClearSelection() { slot1 = gameObject().id(); }

  platform::ObjectId slot1 = platform::kNoObject;
  Solitaire* solitaire = nullptr;
};

}  // namespace klondike
