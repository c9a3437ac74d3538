#pragma once

#include "platform/Assets.h"
#include "platform/Component.h"

namespace platform {
class SpriteRenderer;
}

namespace klondike {

class Selectable;
class Solitaire;
class UserInput;
class UserInput1;

// The view of one card object: its face or its back by the record's face-up flag, tinted cyan
// while the card's name is the selection's name. It changes no game state.
class UpdateSprite : public platform::ComponentOf<UpdateSprite> {
 public:
  void Start() override { Initialise(); }
  void Update() override;
  void UpdateFace();

  platform::Picture cardFace;
  platform::Picture cardBack;

 private:
  void Initialise();
  [[nodiscard]] bool IsSelected() const;

  // Components of the same object, or of the scene's table and handler, which live as
  // long as the scene.
  platform::SpriteRenderer* spriteRenderer_ = nullptr;
  Selectable* selectable_ = nullptr;
  Solitaire* solitaire_ = nullptr;
  UserInput* userInput_ = nullptr;
  // The mouse handler, in a game played with it instead of the touch handler.
  UserInput1* mouseInput_ = nullptr;
};

}  // namespace klondike
