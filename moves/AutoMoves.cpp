#include "cards/CardName.h"
#include "cards/Selectable.h"
#include "moves/CardPlace.h"
#include "moves/UserInput.h"
#include "platform/Scene.h"
#include "results/ScoreKeeper.h"
#include "table/Solitaire.h"

namespace klondike {
namespace {

constexpr double kAutoCompleteWait = 0.15;

UserInput* HandlerOn(const platform::Scene& scene, platform::ObjectId handler) {
  const platform::GameObject* object = scene.Find(handler);
  return object != nullptr ? object->GetComponent<UserInput>() : nullptr;
}

}  // namespace

bool UserInput::TopAutoStack(platform::GameObject& selected) {
  const Selectable& card = RecordOf(selected);
  for (int foundation = 0; foundation < static_cast<int>(solitaire->topPos.size()); ++foundation) {
    platform::GameObject* anchor = solitaire->TopAnchor(foundation);
    if (anchor == nullptr) {
      continue;
    }
    const Selectable& pile = RecordOf(*anchor);
    // An ace not yet on a foundation goes to the first empty one, whatever suit it held before.
    if (card.value == kAce && !card.top) {
      if (pile.value == 0) {
        Select(selected);
        Stack(*anchor);
        return true;
      }
      continue;
    }
    // The hint flag lets a face-down card through (the reveal lifts one from under the cards
    // lying on it), never a face-up card with a run on it: the run would join no pile.
    if ((!card.faceUp && !hint) || !pile.suit.has_value() || pile.suit != card.suit ||
        pile.value != card.value - 1 || (!HasNoChildren(selected) && (card.faceUp || !hint))) {
      continue;
    }
    // The record can name a card that is nowhere on the table (an ace back in play leaves its
    // foundation's suit with value 0); such a foundation takes nothing.
    platform::GameObject* foundationTop = scene().Find(CardNameOf(*pile.suit, pile.value));
    if (foundationTop == nullptr) {
      continue;
    }
    Log("working");
    Select(selected);
    hint = false;
    Log(foundationTop->name());
    Stack(*foundationTop);
    return true;
  }
  return false;
}

bool UserInput::BottomAutoStack(platform::GameObject& selected) {
  const Selectable& card = RecordOf(selected);
  const CardPlace place = PlaceOf(card);
  for (int column = 0; column < static_cast<int>(solitaire->bottomPos.size()); ++column) {
    platform::GameObject* anchor = solitaire->BottomAnchor(column);
    if (anchor == nullptr) {
      continue;
    }
    platform::GameObject& last = LastCardOf(*anchor);
    const Selectable& end = RecordOf(last);
    if (end.value == 0 && card.value == kKing && solitaire->IsColumnEmpty(column)) {
      // A king that already heads its column would gain nothing by moving.
      const platform::GameObject* ownColumn = solitaire->BottomAnchor(card.row);
      if (place.kind == PileKind::Column && ownColumn != nullptr && LiveChildCount(*ownColumn) == 1) {
        return false;
      }
      Stack(*anchor);
      return true;
    }
    if (place == CardPlace{PileKind::Column, column} || !end.faceUp || end.inDeckPile ||
        card.value != end.value - 1 || !AreAlternatingColours(card.suit, end.suit)) {
      continue;
    }
    Log("stackable");
    const std::string movedOnto = last.name();
    Stack(last);
    RemoveFirst(solitaire->deck, movedOnto);
    return true;
  }
  return false;
}

void UserInput::checkAutoComplete() {
  if (!solitaire->deck.empty() || !solitaire->tripsOnDisplay.empty()) {
    autoComplete = true;
    return;
  }
  for (const platform::GameObject* card : scene().FindAllWithTag("Card")) {
    if (!RecordOf(*card).faceUp) {
      return;
    }
  }
  if (!autoCompleteHasStarted) {
    ShowObject(autoCompleteButton);
  }
  autoComplete = true;
}

platform::Task UserInput::AutoComplete() { return PlayColumnsToFoundations(scene(), gameObject().id()); }

// The task belongs to the object that started it, not to this handler, so the handler is
// found again after every wait.
platform::Task UserInput::PlayColumnsToFoundations(platform::Scene& scene, platform::ObjectId handler) {
  UserInput* input = HandlerOn(scene, handler);
  if (input == nullptr || !input->BeginAutoComplete()) {
    co_return;
  }
  while (!input->HasWon()) {
    bool movedAny = false;
    for (int column = 0; column < kColumnCount; ++column) {
      if (input->PlayLastCardToFoundation(column)) {
        movedAny = true;
        co_await platform::Seconds(kAutoCompleteWait);
        if ((input = HandlerOn(scene, handler)) == nullptr) {
          co_return;
        }
      }
    }
    // A pass that moved nothing would be followed by the same pass for ever.
    if (!movedAny) {
      break;
    }
  }
  input->ClearSelection();
}

bool UserInput::BeginAutoComplete() {
  HideObject(autoCompleteButton);
  autoCompleteHasStarted = true;
  if (!solitaire->deck.empty() || !solitaire->tripsOnDisplay.empty() || HasWon()) {
    ClearSelection();
    return false;
  }
  return true;
}

bool UserInput::PlayLastCardToFoundation(int column) {
  platform::GameObject* anchor = solitaire->BottomAnchor(column);
  if (anchor == nullptr) {
    return false;
  }
  platform::GameObject& last = LastCardOf(*anchor);
  if (&last == anchor) {
    return false;
  }
  Select(last);
  return TopAutoStack(last);
}

platform::GameObject& UserInput::LastCardOf(platform::GameObject& anchor) {
  std::vector<platform::GameObject*> descendants;
  GetAllChildren(&anchor, descendants);
  return descendants.empty() ? anchor : *descendants.back();
}

bool UserInput::HasWon() const { return ScoreKeeper::instance != nullptr && ScoreKeeper::instance->hasWon(); }

}  // namespace klondike
