#pragma once

#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Vector3.h"

namespace klondike {

class Solitaire;
class UserInput;

// Keyboard play. A ring marks one place of the table: the stock, the waste, a foundation or a
// column, and in a column one of its face-up cards. The arrow keys move it; Enter or Space
// taps the place in the ring through the touch handler, exactly as a touch there would (so a
// second press within the double-tap time is a double tap); D taps the stock; U, Backspace or
// Ctrl+Z undo; N or F2 deal a new game as the menu's new game does, and answer yes to its
// question over a game in progress (Escape answers no). The ring hides at a touch or a click
// and shows again at the next key. Keys leave the table alone while the menu is open or a
// control (a panel, an advert) lies over the place in the ring.
class KeyboardFocus : public platform::ComponentOf<KeyboardFocus> {
 public:
  void Start() override;
  void Update() override;

  // The name of the object a press of Enter would tap: a card, or the anchor of an empty
  // place ("StockButton", "Foundation2", "Column5"; "Table" for the empty waste, where a touch
  // finds the table). None while the ring is hidden.
  [[nodiscard]] std::optional<std::string> FocusedName() const;

  // Scene settings.
  platform::ObjectId ring = platform::kNoObject;

 private:
  enum class Direction { Left, Right, Up, Down };
  // The top row's places from the left: the stock, the waste, then the four foundations.
  enum class Row { Top, Columns };
  struct Place {
    Row row = Row::Top;
    // In the top row its place from the left; below, the column.
    int index = 0;
    // In a column: how many face-up cards lie in front of the focused one (0: the front card).
    int depth = 0;
  };

  [[nodiscard]] bool KeysReachTheTable() const;
  void HideRingAtATouchOrAClick() const;
  // Whether a key this frame did anything.
  [[nodiscard]] bool MoveFocusByArrowKeys();
  [[nodiscard]] bool PlayByKeys();
  void Move(Direction direction);
  [[nodiscard]] int FaceUpCountOfColumn(int column) const;
  [[nodiscard]] platform::GameObject* FocusedObject() const;
  [[nodiscard]] platform::GameObject* ColumnCardInFocus(int column) const;
  [[nodiscard]] std::optional<platform::Vector3> RingPlace() const;
  [[nodiscard]] bool IsRingShown() const;
  void ShowRing(bool shown) const;
  void PlaceRing() const;

  Place focus_;
  UserInput* handler_ = nullptr;
  Solitaire* table_ = nullptr;
};

}  // namespace klondike
