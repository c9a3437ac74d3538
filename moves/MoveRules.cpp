#include <algorithm>

#include "cards/CardName.h"
#include "cards/Selectable.h"
#include "moves/CardPlace.h"
#include "moves/UserInput.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/Slide.h"
#include "table/CardSpacing.h"
#include "table/Solitaire.h"

namespace klondike {
namespace {

constexpr float kSlideSpeed = 80.0F;
constexpr float kSlideLift = 2.0F;

// Where a card placed on a target lands, from the target's position: below a column card so
// that the target shows above it; exactly on a foundation, and on an empty column (the only
// place a king goes besides a foundation).
platform::Vector3 PlacementOffset(const Selectable& moving, const Selectable& target) {
  const bool covers = target.top || moving.value == kKing;
  return {0, covers ? 0 : -spacing::kFaceUpStep, -spacing::kNearer};
}

void AppendTo(Pile* pile, const std::string& name) {
  if (pile != nullptr) {
    pile->push_back(name);
  }
}

void RemoveLast(Pile* pile) {
  if (pile != nullptr && !pile->empty()) {
    pile->pop_back();
  }
}

}  // namespace

bool UserInput::Stackable(const platform::GameObject& selected) {
  const platform::GameObject* selection = SelectedCard();
  if (selection == nullptr) {
    return false;
  }
  const Selectable& moving = RecordOf(*selection);
  const Selectable& target = RecordOf(selected);
  if (LieInSamePile(moving, target) || target.inDeckPile) {
    return false;
  }
  if (target.top) {
    if (!HasNoChildren(*selection)) {
      return false;
    }
    if (moving.suit == target.suit) {
      return moving.value == target.value + 1;
    }
    return moving.value == kAce && !target.suit.has_value() && target.value == 0;
  }
  if (!HasNoChildren(selected) || moving.value != target.value - 1) {
    return false;
  }
  if (AreAlternatingColours(moving.suit, target.suit)) {
    Log("stackable");
    return true;
  }
  Log("not stackable");
  return false;
}

void UserInput::Stack(platform::GameObject& selected) {
  platform::GameObject* moving = SelectedCard();
  if (moving == nullptr) {
    return;
  }
  checkAutoComplete();
  AddMoveToHistory();
  Selectable& moved = RecordOf(*moving);
  const Selectable& target = RecordOf(selected);
  const platform::Vector3 offset = PlacementOffset(moved, target);
  moving->SetParent(&selected);
  if (autoComplete) {
    SlideOnto(*moving, selected, offset);
  } else {
    moving->SetPosition(selected.position() + offset);
  }
  AddToTargetPile(*moving, target);
  TakeFromSourcePile(*moving, target);
  moved.inDeckPile = false;
  moved.row = target.row;
  MarkFoundationTop(moved, target);
  ClearSelection();
  PlaySound(cardStack);
}

// A column card goes with every card lying on it; a waste or foundation card goes alone and
// reaches a column through the source side.
void UserInput::AddToTargetPile(platform::GameObject& moving, const Selectable& target) {
  const Selectable& moved = RecordOf(moving);
  if (target.top) {
    AppendTo(solitaire->FoundationPile(target.row), moving.name());
    return;
  }
  if (PlaceOf(moved).kind != PileKind::Column) {
    return;
  }
  const Pile* source = solitaire->ColumnPile(moved.row);
  if (Pile* destination = solitaire->ColumnPile(target.row); source != nullptr && destination != nullptr) {
    const Pile run(std::find(source->begin(), source->end(), moving.name()), source->end());
    destination->insert(destination->end(), run.begin(), run.end());
  }
  std::vector<platform::GameObject*> carried;
  GetAllChildren(&moving, carried);
  for (const platform::GameObject* card : carried) {
    RecordOf(*card).row = target.row;
  }
}

void UserInput::TakeFromSourcePile(const platform::GameObject& moving, const Selectable& target) {
  const Selectable& moved = RecordOf(moving);
  if (moved.inDeckPile) {
    if (!target.top) {
      AppendTo(solitaire->ColumnPile(target.row), moving.name());
    }
    RemoveFirst(solitaire->tripsOnDisplay, moving.name());
    return;
  }
  if (moved.top) {
    Selectable* oldFoundation = nullptr;
    if (platform::GameObject* anchor = solitaire->TopAnchor(moved.row); anchor != nullptr) {
      oldFoundation = &RecordOf(*anchor);
    }
    if (target.top && moved.value == kAce) {
      if (oldFoundation != nullptr) {
        oldFoundation->value = 0;
        oldFoundation->suit.reset();
      }
    } else {
      Log("removing top card ");
      if (oldFoundation != nullptr) {
        oldFoundation->value = moved.value - 1;
      }
      AppendTo(solitaire->ColumnPile(target.row), moving.name());
    }
    RemoveLast(solitaire->FoundationPile(moved.row));
    return;
  }
  if (Pile* source = solitaire->ColumnPile(moved.row); source != nullptr) {
    source->erase(std::find(source->begin(), source->end(), moving.name()), source->end());
  }
}

void UserInput::MarkFoundationTop(Selectable& moved, const Selectable& target) const {
  moved.top = target.top;
  if (!target.top) {
    return;
  }
  if (platform::GameObject* anchor = solitaire->TopAnchor(target.row); anchor != nullptr) {
    Selectable& foundation = RecordOf(*anchor);
    foundation.value = moved.value;
    foundation.suit = moved.suit;
  }
}

// The slide first lifts the card in front of every other card, then brings it straight to its
// place on the target. The place follows the target, which may itself still be sliding.
void UserInput::SlideOnto(platform::GameObject& card, const platform::GameObject& target, platform::Vector3 offset) {
  card.Translate({0, 0, -kSlideLift});
  StartMotion(card, platform::Slide(scene(), card.id(), {target.id(), offset}, kSlideSpeed));
}

bool UserInput::HasNoChildren(const platform::GameObject& card) { return LiveChildCount(card) == 0; }

// Objects about to be destroyed (the old cards of an undo, until the frame ends) are already
// gone for the move rules, as they are for every scene lookup.
std::size_t UserInput::LiveChildCount(const platform::GameObject& object) {
  return static_cast<std::size_t>(std::count_if(
      object.children().begin(), object.children().end(), [](const platform::GameObject* child) { return !child->IsMarkedForDestruction(); }));
}

void UserInput::GetAllChildren(platform::GameObject* object, std::vector<platform::GameObject*>& listOfChildren) {
  if (object == nullptr) {
    return;
  }
  for (platform::GameObject* child : object->children()) {
    if (!child->IsMarkedForDestruction()) {
      listOfChildren.push_back(child);
      GetAllChildren(child, listOfChildren);
    }
  }
}

}  // namespace klondike
