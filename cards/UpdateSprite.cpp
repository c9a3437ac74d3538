/*
 * Draws a card from its record: Initialise gathers the components and pictures, then each Update
 * picks face or back and sets the tint. The record and the selection are read anew every frame, so
 * nothing has to tell the view of a change.
 */
#include "cards/UpdateSprite.h"

#include "cards/CardName.h"
#include "cards/Selectable.h"
#include "moves/UserInput.h"
#include "mouse/UserInput1.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "table/Solitaire.h"

namespace klondike {

void UpdateSprite::Initialise() {
  userInput_ = scene().FindComponent<UserInput>();
  // The mouse handler is looked for only when the scene has no touch handler.
  mouseInput_ = userInput_ == nullptr ? scene().FindComponent<UserInput1>() : nullptr;
  solitaire_ = scene().FindComponent<Solitaire>();
  if (const std::optional<int> index = CanonicalIndexOf(gameObject().name());
      index.has_value() && solitaire_ != nullptr && *index < static_cast<int>(solitaire_->cardFaces.size())) {
    cardFace = solitaire_->cardFaces[static_cast<std::size_t>(*index)];
  }
  spriteRenderer_ = gameObject().GetComponent<platform::SpriteRenderer>();
  selectable_ = gameObject().GetComponent<Selectable>();
}

void UpdateSprite::UpdateFace() {
  // Lets UpdateFace be called before Start has run.
  if (selectable_ == nullptr) {
    Initialise();
  }
  if (spriteRenderer_ != nullptr && selectable_ != nullptr) {
    spriteRenderer_->sprite = selectable_->faceUp ? cardFace : cardBack;
  }
}

void UpdateSprite::Update() {
  UpdateFace();
  if (spriteRenderer_ != nullptr) {
    spriteRenderer_->color = IsSelected() ? platform::Color::Cyan() : platform::Color::White();
  }
}

bool UpdateSprite::IsSelected() const {
  const platform::GameObject* selection = nullptr;
  if (userInput_ != nullptr) {
    selection = userInput_->Selection();
  } else if (mouseInput_ != nullptr) {
    selection = mouseInput_->Selection();
  }
  // Compares names, not objects, so a selected object with the same name tints this card too.
  return selection != nullptr && selection->name() == gameObject().name();
}

}  // namespace klondike
