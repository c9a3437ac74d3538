/*
 * Plays the table from the keyboard. Each frame it hides the ring at a touch or click, lets the
 * arrow keys move the focus and the other keys act, then puts the ring over the focused place. The
 * focus is kept as a row, an index and a depth, not as an object, so the card is looked up afresh
 * in the table's piles at every use. Taps and undo go through the touch handler on the same
 * object, which applies the move rules.
 */
#include "moves/KeyboardFocus.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "cards/Selectable.h"
#include "moves/UserInput.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "shell/UIButtons.h"
#include "table/CardSpacing.h"
#include "table/Solitaire.h"

namespace klondike {
namespace {

// Top row places count from the left. The foundations take 2 to 5, so subtracting
// kFirstFoundationPlace gives the foundation's number.
constexpr int kStockPlace = 0;
constexpr int kWastePlace = 1;
constexpr int kFirstFoundationPlace = 2;
constexpr int kTopRowPlaces = 6;
// The foundations lie above columns 3 to 6, the waste above columns 1 and 2.
constexpr int kFirstColumnUnderAFoundation = 3;
// The ring is drawn in front of the focused card and of every card lying on it.
constexpr float kRingLift = 1.0F;

constexpr std::array<std::string_view, 3> kTapKeys{"Return", "Space", "Keypad Enter"};
constexpr std::array<std::string_view, 3> kUndoKeys{"U", "Backspace", "ctrl+Z"};
constexpr std::array<std::string_view, 2> kNewGameKeys{"N", "F2"};
constexpr std::string_view kDrawKey = "D";

[[nodiscard]] bool AnyKeyDown(const platform::Input& input, const auto& keys) {
  return std::any_of(keys.begin(), keys.end(), [&input](std::string_view key) { return input.GetKeyDown(key); });
}

// Column 5 gives 5 - 3 + 2 = 4, the place of foundation 2.
[[nodiscard]] int TopRowPlaceAbove(int column) {
  if (column >= kFirstColumnUnderAFoundation) {
    return column - kFirstColumnUnderAFoundation + kFirstFoundationPlace;
  }
  return column == 0 ? kStockPlace : kWastePlace;
}

// Place 4 gives 4 - 2 + 3 = column 5. Stock and waste share their numbers with columns 0 and 1, so
// going up from column 2 and down again ends in column 1.
[[nodiscard]] int ColumnBelow(int topRowPlace) {
  if (topRowPlace >= kFirstFoundationPlace) {
    return topRowPlace - kFirstFoundationPlace + kFirstColumnUnderAFoundation;
  }
  return topRowPlace;
}

}  // namespace

void KeyboardFocus::Start() {
  handler_ = gameObject().GetComponent<UserInput>();
  table_ = gameObject().GetComponent<Solitaire>();
  ShowRing(false);
}

void KeyboardFocus::Update() {
  // Comes before the keys, so a key pressed in the same frame as a click shows the ring again.
  HideRingAtATouchOrAClick();
  if (KeysReachTheTable()) {
    // Both results are stored before they are tested; joining the calls with || would skip the
    // other keys whenever an arrow was pressed.
    const bool moved = MoveFocusByArrowKeys();
    const bool played = PlayByKeys();
    if (moved || played) {
      ShowRing(true);
    }
  }
  if (IsRingShown()) {
    // Needed in frames without a key too, since the focused card may be sliding or another may
    // have taken its place.
    PlaceRing();
  }
}

bool KeyboardFocus::KeysReachTheTable() const {
  if (UIButtons::UItoggled) {
    return false;
  }
  const std::optional<platform::Vector3> place = RingPlace();
  // Tested even while the ring is hidden, because Enter or an arrow would still work from this
  // place. Without a place the keys are ignored.
  return place.has_value() && engine().ButtonAt(engine().camera().WorldToScreenPoint(*place)) == nullptr;
}

void KeyboardFocus::HideRingAtATouchOrAClick() const {
  const platform::Input& input = engine().input();
  const bool touchBegan = input.touchCount() > 0 && input.GetTouch(0).phase == platform::TouchPhase::Began;
  if (touchBegan || input.GetMouseButtonDown(0)) {
    ShowRing(false);
  }
}

// The first arrow key after the ring was hidden only shows where the focus is.
bool KeyboardFocus::MoveFocusByArrowKeys() {
  const platform::Input& input = engine().input();
  constexpr std::array<std::pair<std::string_view, Direction>, 4> kArrows{
      {{"Left", Direction::Left}, {"Right", Direction::Right}, {"Up", Direction::Up}, {"Down", Direction::Down}}};
  bool pressed = false;
  for (const auto& [key, direction] : kArrows) {
    if (input.GetKeyDown(key)) {
      if (IsRingShown()) {
        Move(direction);
      }
      // Set even when the focus did not move: this result is what makes Update show a hidden ring.
      pressed = true;
    }
  }
  return pressed;
}

// Carries out at most one action a frame. A new game comes first because it needs no handler.
bool KeyboardFocus::PlayByKeys() {
  const platform::Input& input = engine().input();
  if (AnyKeyDown(input, kNewGameKeys)) {
    if (auto* buttons = scene().FindComponent<UIButtons>(); buttons != nullptr) {
      buttons->NewGame();
    }
    return true;
  }
  if (handler_ == nullptr) {
    return false;
  }
  if (AnyKeyDown(input, kTapKeys)) {
    // Also works while the ring is hidden: the tap goes to where the focus was left, and Update
    // then shows the ring.
    handler_->TapOn(FocusedObject());
    return true;
  }
  if (input.GetKeyDown(kDrawKey)) {
    handler_->TapOn(scene().FindWithTag("Deck"));
    return true;
  }
  if (AnyKeyDown(input, kUndoKeys)) {
    handler_->Undo();
    return true;
  }
  return false;
}

// Left and right go along a row; up and down go through a column's face-up cards, and out of
// its top into the place above it, and from the top row into the column below, at its front card.
void KeyboardFocus::Move(Direction direction) {
  const int lastInRow = focus_.row == Row::Top ? kTopRowPlaces - 1 : kColumnCount - 1;
  switch (direction) {
    case Direction::Left:
      // A sideways step stops at the row's end instead of wrapping round, and resets the depth, so
      // it lands on a column's front card.
      focus_ = {focus_.row, std::max(focus_.index - 1, 0), 0};
      break;
    case Direction::Right:
      focus_ = {focus_.row, std::min(focus_.index + 1, lastInRow), 0};
      break;
    case Direction::Up:
      if (focus_.row == Row::Columns) {
        // With three face-up cards the depth climbs from 0 to 2; then 2 + 1 < 3 fails and the
        // focus leaves for the top row. A column without face-up cards is left at once.
        focus_ = focus_.depth + 1 < FaceUpCountOfColumn(focus_.index)
                     ? Place{Row::Columns, focus_.index, focus_.depth + 1}
                     : Place{Row::Top, TopRowPlaceAbove(focus_.index), 0};
      }
      break;
    case Direction::Down:
      if (focus_.row == Row::Top) {
        focus_ = {Row::Columns, ColumnBelow(focus_.index), 0};
      } else {
        // A depth kept from a longer run stands for the deepest face-up card.
        focus_.depth = std::max(std::min(focus_.depth, FaceUpCountOfColumn(focus_.index) - 1) - 1, 0);
      }
      break;
  }
}

// Counts from the pile's end, its front card, and stops at the first card that is face down or not
// found in the scene.
int KeyboardFocus::FaceUpCountOfColumn(int column) const {
  const Pile* pile = table_ != nullptr ? table_->ColumnPile(column) : nullptr;
  if (pile == nullptr) {
    return 0;
  }
  int faceUp = 0;
  for (auto name = pile->rbegin(); name != pile->rend(); ++name) {
    const platform::GameObject* card = scene().Find(*name);
    if (card == nullptr || !card->RequireComponent<Selectable>().faceUp) {
      break;
    }
    ++faceUp;
  }
  return faceUp;
}

platform::GameObject* KeyboardFocus::FocusedObject() const {
  if (table_ == nullptr) {
    return nullptr;
  }
  if (focus_.row == Row::Columns) {
    return ColumnCardInFocus(focus_.index);
  }
  if (focus_.index == kStockPlace) {
    return scene().FindWithTag("Deck");
  }
  if (focus_.index == kWastePlace) {
    return table_->tripsOnDisplay.empty() ? scene().FindWithTag("Table") : scene().Find(table_->tripsOnDisplay.back());
  }
  const int foundation = focus_.index - kFirstFoundationPlace;
  const Pile* pile = table_->FoundationPile(foundation);
  return pile == nullptr || pile->empty() ? table_->TopAnchor(foundation) : scene().Find(pile->back());
}

// A column without face-up cards offers its front card, which a tap turns over, or when empty
// its anchor, where a king may go.
platform::GameObject* KeyboardFocus::ColumnCardInFocus(int column) const {
  const Pile* pile = table_->ColumnPile(column);
  if (pile == nullptr || pile->empty()) {
    return table_->BottomAnchor(column);
  }
  // The depth is limited here without changing focus_, since a move may have shortened the run
  // after the focus was set.
  const int depth = std::min(focus_.depth, std::max(FaceUpCountOfColumn(column) - 1, 0));
  // Piles are stored from back to front: in a pile of 7, depth 2 is index 7 - 1 - 2 = 4.
  return scene().Find((*pile)[pile->size() - 1 - static_cast<std::size_t>(depth)]);
}

// The empty waste has no object of its own: the ring stands where its first card will lie.
std::optional<platform::Vector3> KeyboardFocus::RingPlace() const {
  if (table_ != nullptr && focus_.row == Row::Top && focus_.index == kWastePlace && table_->tripsOnDisplay.empty()) {
    const platform::GameObject* stock = scene().Find(table_->deckButton);
    if (stock == nullptr) {
      return std::nullopt;
    }
    return stock->position() + platform::Vector3{spacing::kWasteShift, 0, 0};
  }
  const platform::GameObject* focused = FocusedObject();
  if (focused == nullptr) {
    return std::nullopt;
  }
  return focused->position();
}

std::optional<std::string> KeyboardFocus::FocusedName() const {
  const platform::GameObject* focused = IsRingShown() ? FocusedObject() : nullptr;
  if (focused == nullptr) {
    return std::nullopt;
  }
  return focused->name();
}

// The ring object's own active flag is the only record of whether it is shown; without a ring
// object the answer is no.
bool KeyboardFocus::IsRingShown() const {
  const platform::GameObject* object = scene().Find(ring);
  return object != nullptr && object->activeSelf();
}

void KeyboardFocus::ShowRing(bool shown) const {
  if (platform::GameObject* object = scene().Find(ring); object != nullptr && object->activeSelf() != shown) {
    object->SetActive(shown);
  }
}

// When the focus has no place, the ring stays where it was.
void KeyboardFocus::PlaceRing() const {
  platform::GameObject* object = scene().Find(ring);
  const std::optional<platform::Vector3> place = RingPlace();
  if (object == nullptr || !place.has_value()) {
    return;
  }
  const platform::Vector3 lifted = *place - platform::Vector3{0, 0, kRingLift};
  if (object->position() != lifted) {
    object->SetPosition(lifted);
  }
}

}  // namespace klondike
