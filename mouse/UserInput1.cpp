/*
 * Plays the game by mouse: each press is matched to the object under it, and the object's tag
 * decides what happens. One click selects a card, whose id is kept in slot1, and a later click on
 * a destination moves it; a double click sends it to a foundation. All moves of a card pass
 * through Stack, which acts on the selection, so a card must be selected first. Stack updates
 * position, parent, source pile and records together.
 */
#include "mouse/UserInput1.h"

#include "cards/CardName.h"
#include "cards/Selectable.h"
#include "moves/TapCount.h"
#include "platform/Engine.h"
#include "platform/HitTest.h"
#include "platform/Scene.h"
#include "results/ScoreKeeper.h"
#include "table/Solitaire.h"

namespace klondike {
namespace {

// The mouse handler lays a card on a column card less far down, and less far in front, than
// the touch handler does.
constexpr float kColumnOffset = 0.3F;
constexpr float kNearer = 0.01F;

}  // namespace

void UserInput1::Start() {
  solitaire = scene().FindComponent<Solitaire>();
  ClearSelection();
}

void UserInput1::Update() {
  // Runs before the press is read, so this frame's click is added to a count already brought up to
  // date.
  AdvanceTapCount(clickCount, timer, doubleClickTime, engine().clock().deltaTime());
  GetMouseClick();
}

void UserInput1::GetMouseClick() {
  const platform::Input& input = engine().input();
  if (!input.GetMouseButtonDown(0)) {
    return;
  }
  clickCount += 1;
  const platform::Vector3 point = engine().camera().ScreenToWorldPoint(input.mousePosition());
  platform::GameObject* hit = platform::OverlapPoint(scene(), point);
  // The handlers below use the table without checking it and rely on this test. A press that hits
  // nothing has still been counted as a click.
  if (hit == nullptr || solitaire == nullptr) {
    return;
  }
  if (hit->CompareTag("Deck")) {
    Deck();
  } else if (hit->CompareTag("Card")) {
    Card(*hit);
  } else if (hit->CompareTag("Top")) {
    Top(*hit);
  } else if (hit->CompareTag("Bottom")) {
    Bottom(*hit);
  }
}

void UserInput1::Deck() {
  Log("Clicked on deck");
  ScoreKeeper::CountMove();
  solitaire->DealFromDeck();
  // A card selected before the draw must not be moved by the next click.
  ClearSelection();
}

void UserInput1::Card(platform::GameObject& selected) {
  Log("Clicked on Card");
  Selectable& record = RecordOf(selected);
  // A click on a face-down card does no more than turn it, and only when nothing blocks it.
  if (!record.faceUp) {
    if (!Blocked(selected)) {
      record.faceUp = true;
      ClearSelection();
    }
    return;
  }
  // Taken before any Select below changes slot1.
  const bool isSelectedAlready = slot1 == selected.id();
  // A waste card can be selected or sent up by a double click, but is never a destination.
  if (record.inDeckPile) {
    if (Blocked(selected)) {
      return;
    }
    if (!isSelectedAlready) {
      Select(selected);
      return;
    }
  } else if (!isSelectedAlready) {
    // A click on another card is first tried as a move onto it; if that does not fit, the clicked
    // card becomes the new selection.
    if (SelectedCard() != nullptr && Stackable(selected)) {
      Stack(selected);
    } else {
      Select(selected);
    }
    return;
  }
  // Reached only for the card already selected: the first click of a pair selects it and the
  // second arrives here.
  if (DoubleClick()) {
    AutoStack(selected);
  }
}

void UserInput1::Top(platform::GameObject& selected) {
  Log("Clicked on Top");
  if (const platform::GameObject* card = SelectedCard(); card != nullptr && RecordOf(*card).value == kAce) {
    Stack(selected);
  }
}

void UserInput1::Bottom(platform::GameObject& selected) {
  Log("Clicked on Bottom");
  if (const platform::GameObject* card = SelectedCard(); card != nullptr && RecordOf(*card).value == kKing) {
    Stack(selected);
  }
}

bool UserInput1::Blocked(const platform::GameObject& selected) const {
  const Selectable& record = RecordOf(selected);
  // On the waste only the last card of tripsOnDisplay is free; with none on display, every waste
  // card is blocked.
  if (record.inDeckPile) {
    const Pile& waste = solitaire->tripsOnDisplay;
    const std::string shownOnTop = waste.empty() ? std::string() : waste.back();
    if (selected.name() == shownOnTop) {
      return false;
    }
    Log(selected.name() + " is blocked by " + shownOnTop);
    return true;
  }
  const Pile* column = solitaire->ColumnPile(record.row);
  // A card is free only as the last name in its column, and a column that is missing or empty
  // counts as blocking.
  return column == nullptr || column->empty() || column->back() != selected.name();
}

bool UserInput1::DoubleClick() const {
  // Exactly two clicks: a third within the time does not trigger it again.
  if (timer < doubleClickTime && clickCount == 2) {
    Log("Double Click");
    return true;
  }
  return false;
}

// An ace goes to the first empty foundation; any other card onto the top card of its suit's
// foundation, one below it, when nothing lies on the card.
void UserInput1::AutoStack(platform::GameObject& selected) {
  const Selectable& card = RecordOf(selected);
  for (int foundation = 0; foundation < static_cast<int>(solitaire->topPos.size()); ++foundation) {
    platform::GameObject* anchor = solitaire->TopAnchor(foundation);
    if (anchor == nullptr) {
      continue;
    }
    const Selectable& pile = RecordOf(*anchor);
    if (card.value == kAce) {
      // Value 0 marks an empty foundation. An ace that finds this one taken goes on to the next.
      if (pile.value == 0) {
        Select(selected);
        Stack(*anchor);
        return;
      }
      continue;
    }
    // The five of hearts, for example, needs an anchor whose record says H and 4; the card H4 is
    // then found by name and becomes the destination.
    if (!pile.suit.has_value() || pile.suit != card.suit || pile.value != card.value - 1 || !HasNoChildren(selected)) {
      continue;
    }
    // A card that went up with another lying on it takes no second one.
    platform::GameObject* foundationTop = scene().FindNamedWithTag(CardNameOf(*pile.suit, pile.value), "Card");
    if (foundationTop == nullptr || !HasNoChildren(*foundationTop)) {
      continue;
    }
    // Stack moves whatever is selected, so the card is selected first, even if it was already.
    Select(selected);
    Stack(*foundationTop);
    return;
  }
}

bool UserInput1::Stackable(const platform::GameObject& selected) const {
  const platform::GameObject* selection = SelectedCard();
  if (selection == nullptr) {
    return false;
  }
  const Selectable& moving = RecordOf(*selection);
  const Selectable& target = RecordOf(selected);
  // A card already covered by another would end up with two cards lying on it.
  if (target.inDeckPile || !HasNoChildren(selected)) {
    return false;
  }
  if (target.top) {
    // On a foundation the suit must match and the value be one higher: H5 goes on H4.
    if (moving.suit == target.suit) {
      return moving.value == target.value + 1;
    }
    return moving.value == kAce && !target.suit.has_value() && target.value == 0;
  }
  // In a column the moving card is one lower and of the other colour: H9 goes on S10, but not on
  // D10.
  if (moving.value != target.value - 1) {
    return false;
  }
  if (AreAlternatingColours(moving.suit, target.suit)) {
    Log("Stackable");
    return true;
  }
  Log("Not stackable");
  return false;
}

void UserInput1::Stack(platform::GameObject& selected) {
  platform::GameObject* moving = SelectedCard();
  if (moving == nullptr) {
    return;
  }
  ScoreKeeper::CountMove();
  Selectable& moved = RecordOf(*moving);
  const Selectable& target = RecordOf(selected);
  // Cards on a foundation lie squarely on each other, and a king lies squarely on its column's
  // anchor; any other card is shifted down so that the one beneath stays visible.
  const float down = target.top || moved.value == kKing ? 0 : kColumnOffset;
  // A card drawn a moment ago may still slide onto the waste; it goes where it is put now.
  engine().tasks().EndMotionOf(moving->id());
  moving->SetPosition(selected.position() + platform::Vector3{0, -down, -kNearer});
  moving->SetParent(&selected);
  // Must come before the three assignments below, because it reads from the record where the card
  // lay until now.
  TakeFromSource(*moving, moved, target);
  moved.inDeckPile = false;
  moved.row = target.row;
  moved.top = target.top;
  if (target.top) {
    // The anchor's record follows the new top card. It is written after the source is updated, so
    // an ace moved between foundations empties the old one and then fills the new one.
    if (Selectable* foundation = FoundationRecord(moved.row); foundation != nullptr) {
      foundation->value = moved.value;
      foundation->suit = moved.suit;
    }
  }
  ClearSelection();
}

// Only the moved card's own name leaves its pile; the cards lying on it keep theirs where
// they were, and the destination's list gets nothing.
void UserInput1::TakeFromSource(const platform::GameObject& moving, const Selectable& moved,
                                const Selectable& target) const {
  if (moved.inDeckPile) {
    RemoveFirst(solitaire->tripsOnDisplay, moving.name());
    return;
  }
  if (moved.top) {
    if (Selectable* foundation = FoundationRecord(moved.row); foundation != nullptr) {
      // An ace that moves to another foundation leaves its old one empty, so the suit is cleared
      // as well and any ace may start it again.
      if (target.top && moved.value == kAce) {
        foundation->value = 0;
        foundation->suit.reset();
      } else {
        // The card below becomes the top: when H5 leaves, the value falls to 4 and the suit stays
        // H.
        foundation->value = moved.value - 1;
      }
    }
    return;
  }
  if (Pile* column = solitaire->ColumnPile(moved.row); column != nullptr) {
    RemoveFirst(*column, moving.name());
  }
}

bool UserInput1::HasNoChildren(const platform::GameObject& card) {
  for (const platform::GameObject* child : card.children()) {
    // A child awaiting destruction no longer counts as a card lying on this one.
    if (!child->IsMarkedForDestruction()) {
      return false;
    }
  }
  return true;
}

// Looked up by id on each call, so no pointer to the selected object is kept between frames.
platform::GameObject* UserInput1::Selection() const { return scene().Find(slot1); }

platform::GameObject* UserInput1::SelectedCard() const {
  platform::GameObject* selection = Selection();
  return selection != nullptr && selection->CompareTag("Card") ? selection : nullptr;
}

Selectable* UserInput1::FoundationRecord(int foundation) const {
  platform::GameObject* anchor = solitaire->TopAnchor(foundation);
  return anchor != nullptr ? &RecordOf(*anchor) : nullptr;
}

Selectable& UserInput1::RecordOf(const platform::GameObject& object) { return object.RequireComponent<Selectable>(); }

void UserInput1::Log(std::string_view line) const { engine().log().Write(line); }

}  // namespace klondike
