/*
 * Turns the start of a touch into a tap on the object under it and picks the game action by that
 * object's tag. Each frame the tap count is advanced first, then the touch is read: a touch that
 * has just begun goes through TapOn, a later phase goes to the drag code. The tap handlers share
 * one selection, kept as an object id in slot1, so a move usually takes two taps: one selects a
 * card, the next names its target. Piles hold card names, and a card is free when its name is the
 * last in its pile.
 */
#include "moves/UserInput.h"


#include "cards/CardName.h"
#include "cards/Selectable.h"
#include "moves/TapCount.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/HitTest.h"
#include "platform/Scene.h"
#include "shell/UIButtons.h"
#include "table/Solitaire.h"

namespace klondike {

void UserInput::Start() {
  HideObject(PlayACardMessage);
  audioSource = gameObject().GetComponent<platform::AudioSource>();
  // An empty selection is the handler's own id, so slot1 has to be set here before the first tap
  // compares against it.
  ClearSelection();
  solitaire = scene().FindComponent<Solitaire>();
}

void UserInput::Update() {
  AdvanceTapCount(clickCount, timer, doubleClickTime, engine().clock().deltaTime());
  GetTouch();
}

void UserInput::GetTouch() {
  const platform::Input& input = engine().input();
  const bool touched = input.touchCount() > 0;
  if (touched && input.GetTouch(0).phase != platform::TouchPhase::Began) {
    FollowTouch(input.GetTouch(0));
    return;
  }
  // A touch that went without being seen to end leaves its cards where they came from.
  ReturnDraggedCards();
  // This test comes after the return of dragged cards, so a drag left over is cleaned up even
  // while the interface has taken over the screen.
  if (!touched || UIButtons::UItoggled) {
    return;
  }
  const platform::Touch touch = input.GetTouch(0);
  const platform::Vector3 point = engine().camera().ScreenToWorldPoint(touch.position);
  platform::GameObject* hit = platform::OverlapPoint(scene(), point);
  if (hit != nullptr && hit->CompareTag("Card")) {
    // The card and the grab point are noted before the tap is handled, so the same touch can go on
    // to pull the card if it is held.
    drag_.card = hit->id();
    drag_.grabbedAt = {point.x, point.y, 0};
  }
  TapOn(hit);
}

void UserInput::TapOn(platform::GameObject* hit) {
  // Counted before the dispatch, so that Card already sees 2 on the second tap. A tap on nothing
  // counts as well.
  clickCount += 1;
  if (hit == nullptr) {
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
  } else if (hit->CompareTag("Table")) {
    Table();
  }
}

void UserInput::Deck() {
  ClearSelection();
  // Recorded before the deal changes the piles, so that an undo has the state before the draw to
  // go back to.
  AddMoveToHistory();
  PlaySound(card1);
  solitaire->DealFromDeck();
  Log("Clicked on Deck");
}

void UserInput::Card(platform::GameObject& selected) {
  Log("Clicked on Card" + selected.name());
  Selectable& record = RecordOf(selected);
  if (!record.faceUp) {
    // A face-down card can only be turned over, and only once it is the last of its pile; this tap
    // never selects it.
    if (!Blocked(selected)) {
      record.faceUp = true;
      ++changeCount;
      ClearSelection();
    }
    return;
  }
  // Read before Select can overwrite slot1. Only a card selected by an earlier tap gets as far as
  // the double-tap test below, so two quick taps on different cards send neither away.
  const bool isSelectedAlready = slot1 == selected.id();
  if (record.inDeckPile) {
    // A waste card is never a move target: a tap on it only selects it.
    if (Blocked(selected)) {
      return;
    }
    if (!isSelectedAlready) {
      Select(selected);
      return;
    }
  } else if (record.top && Blocked(selected)) {
    // A card with the next one already played onto it (still sliding there) stays where it is.
    return;
  } else if (!isSelectedAlready) {
    if (SelectedCard() != nullptr && Stackable(selected)) {
      Stack(selected);
    } else {
      Select(selected);
    }
    return;
  }
  if (doubleClick()) {
    SendToFoundationOrColumn(selected);
  }
}

void UserInput::SendToFoundationOrColumn(platform::GameObject& card) {
  // The foundations come first; a column is tried only when no foundation took the card.
  if (!TopAutoStack(card)) {
    BottomAutoStack(card);
  }
}

void UserInput::Top(platform::GameObject& selected) {
  if (TakesSelectedAce(selected)) {
    Stack(selected);
  }
  Log("Clicked on Top");
}

void UserInput::Bottom(platform::GameObject& selected) {
  Log("Clicked on Bottom");
  if (TakesSelectedKing(selected)) {
    Stack(selected);
  }
}

// The anchor of a foundation that a card is still sliding onto shows, though the foundation
// holds that card already.
bool UserInput::TakesSelectedAce(const platform::GameObject& foundation) const {
  const platform::GameObject* card = SelectedCard();
  return card != nullptr && RecordOf(*card).value == kAce && solitaire->IsFoundationEmpty(RecordOf(foundation).row);
}

// The anchor of a column still being dealt shows, though the column holds cards already.
bool UserInput::TakesSelectedKing(const platform::GameObject& column) const {
  const platform::GameObject* card = SelectedCard();
  return card != nullptr && RecordOf(*card).value == kKing && solitaire->IsColumnEmpty(RecordOf(column).row);
}

void UserInput::Table() {
  Log("Clicked on table");
  ClearSelection();
}

bool UserInput::Blocked(const platform::GameObject& selected) {
  const Selectable& record = RecordOf(selected);
  if (record.inDeckPile) {
    const Pile& waste = solitaire->tripsOnDisplay;
    const std::string shownOnTop = waste.empty() ? std::string() : waste.back();
    if (selected.name() == shownOnTop) {
      return false;
    }
    Log(selected.name() + "is blocked by " + shownOnTop);
    return true;
  }
  // Outside the waste, the record's row picks the pile, among the foundations if top is set and
  // otherwise among the columns. A missing or empty pile counts as blocked.
  const Pile* pile = record.top ? solitaire->FoundationPile(record.row) : solitaire->ColumnPile(record.row);
  return pile == nullptr || pile->empty() || pile->back() != selected.name();
}

// With the default 0.3 s, a second tap when the timer stands at 0.2 counts as double; at 0.3 or
// more it does not.
bool UserInput::doubleClick() const { return timer < doubleClickTime && clickCount == 2; }

platform::GameObject* UserInput::Selection() const { return scene().Find(slot1); }

// Gives null for a selection without the Card tag, so callers need only one test before reading
// the card's record.
platform::GameObject* UserInput::SelectedCard() const {
  platform::GameObject* selection = Selection();
  return selection != nullptr && selection->CompareTag("Card") ? selection : nullptr;
}

// The record is writable even through a const object, which is how Card turns a card over.
Selectable& UserInput::RecordOf(const platform::GameObject& object) {
  return object.RequireComponent<Selectable>();
}

void UserInput::PlaySound(const platform::AudioClip& clip) {
  if (audioSource != nullptr) {
    audioSource->clip = clip;
    audioSource->Play();
  }
}

void UserInput::Log(std::string_view line) const { engine().log().Write(line); }

void UserInput::ShowObject(platform::ObjectId object) const { scene().SetActive(object, true); }

void UserInput::HideObject(platform::ObjectId object) const { scene().SetActive(object, false); }

}  // namespace klondike
