#pragma once

#include <cstdint>
#include <string_view>

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace klondike {

class Selectable;
class Solitaire;

// The mouse handler: plays the table with the primary mouse button, with its own simpler copy
// of the move rules applied straight to the card objects, their records and the table's piles.
// It keeps no undo history, plays no sounds, slides nothing and takes no part in auto-complete.
class UserInput1 : public platform::ComponentOf<UserInput1> {
 public:
  void Start() override;
  // The click counter, then the mouse.
  void Update() override;

  // The selected object; the handler's own object stands for an empty selection.
  [[nodiscard]] platform::GameObject* Selection() const;

  platform::ObjectId slot1 = platform::kNoObject;

 private:
  void GetMouseClick();
  void Deck();
  void Card(platform::GameObject& selected);
  void Top(platform::GameObject& selected);
  void Bottom(platform::GameObject& selected);
  // Only the waste's top card may be taken and only a column's last card turned over.
  [[nodiscard]] bool Blocked(const platform::GameObject& selected) const;
  [[nodiscard]] bool DoubleClick() const;
  void AutoStack(platform::GameObject& selected);
  [[nodiscard]] bool Stackable(const platform::GameObject& selected) const;
  void Stack(platform::GameObject& selected);
  void TakeFromSource(const platform::GameObject& moving, const Selectable& moved, const Selectable& target) const;
  [[nodiscard]] static bool HasNoChildren(const platform::GameObject& card);

  void Select(const platform::GameObject& object) { slot1 = object.id(); }
  void ClearSelection() { slot1 = gameObject().id(); }
  [[nodiscard]] platform::GameObject* SelectedCard() const;
  [[nodiscard]] Selectable* FoundationRecord(int foundation) const;
  [[nodiscard]] static Selectable& RecordOf(const platform::GameObject& object);
  void Log(std::string_view line) const;

  Solitaire* solitaire = nullptr;
  // Seconds since the first click of the current click run.
  float timer = 0;
  float doubleClickTime = 0.3F;
  // Clicks in the current run.
  std::int32_t clickCount = 0;
};

}  // namespace klondike
