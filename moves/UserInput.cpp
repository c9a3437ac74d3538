#include "moves/UserInput.h"

#include "platform/Scene.h"
#include "table/Solitaire.h"

namespace klondike {

void UserInput::Start() {
  ClearSelection();
  solitaire = scene().FindComponent<Solitaire>();
}

platform::GameObject* UserInput::Selection() const { return scene().Find(slot1); }

}  // namespace klondike
