#include "cards/Selectable.h"
#include "moves/UserInput.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "results/ScoreKeeper.h"
#include "table/CardSpacing.h"
#include "table/Solitaire.h"
#include "undo/TableSnapshot.h"

namespace klondike {
namespace {

// A face-up card rebuilt on a face-up card is lifted by this much more than the column step.
constexpr float kChainLift = spacing::kFaceUpStep - spacing::kColumnStep;
constexpr double kMessageHold = 0.2;

}  // namespace

void UserInput::AddMoveToHistory() {
  moves.push_back(CaptureTable(*solitaire));
  ++changeCount;
  ScoreKeeper::CountMove();
}

void UserInput::Undo() {
  PlaySound(undo);
  if (moves.empty()) {
    StartTask(playACardFade_.Run(scene(), PlayACardMessage, kMessageHold));
    return;
  }
  ++changeCount;
  const std::vector<platform::GameObject*> cardsOnTable = scene().FindAllWithTag("Card");
  solitaire->StopDealing();
  const Move& snapshot = moves.back();
  RestoreTable(*solitaire, snapshot);
  solitaire->ShowDeckImage(!snapshot.deckCards.empty());
  SetLines();
  // The new card objects were made after the collection, so only the old ones go.
  for (platform::GameObject* card : cardsOnTable) {
    scene().Destroy(*card);
  }
  ClearSelection();
  moves.pop_back();
}

void UserInput::SetLines() {
  if (moves.empty()) {
    return;
  }
  const Move& snapshot = moves.back();
  RebuildColumns(snapshot);
  RebuildFoundations();
  RestoreFoundationAnchors(snapshot);
  RebuildWaste();
}

// Face-down cards and the first face-up card of a column hang under the anchor, 0.33 apart; a
// face-up card on a face-up card hangs under it, 0.65 below it, as a move would place it.
void UserInput::RebuildColumns(const Move& snapshot) {
  for (int column = 0; column < static_cast<int>(snapshot.faceUp.size()); ++column) {
    platform::GameObject* anchor = solitaire->BottomAnchor(column);
    const Pile* names = solitaire->ColumnPile(column);
    if (anchor == nullptr || names == nullptr) {
      continue;
    }
    // A card with no entry in the snapshot's flags is rebuilt face down.
    const FaceUpFlags& flags = snapshot.faceUp[static_cast<std::size_t>(column)];
    prevCard = platform::kNoObject;
    float lift = -kChainLift;
    std::size_t flag = 1;
    float nearer = spacing::kNearer;
    float drop = 0;
    for (const std::string& name : *names) {
      const platform::Vector3 at = anchor->position();
      platform::GameObject& card = solitaire->CreateCardObject(name, {at.x, at.y - drop, at.z - nearer}, *anchor);
      Selectable& record = RecordOf(card);
      record.row = column;
      record.inDeckPile = false;
      record.faceUp = flags[flag];
      if (platform::GameObject* previous = scene().Find(prevCard);
          previous != nullptr && RecordOf(*previous).faceUp && record.faceUp) {
        card.Translate({0, lift, 0});
        Log("DONE:)");
        card.SetParent(previous);
        lift -= kChainLift;
      }
      prevCard = card.id();
      ++flag;
      nearer += spacing::kNearer;
      drop += spacing::kColumnStep;
    }
  }
}

// The cards of a foundation lie on one another, each under the one below it; the depth keeps
// counting from one foundation to the next.
void UserInput::RebuildFoundations() {
  float nearer = spacing::kNearer;
  for (int foundation = 0; foundation < static_cast<int>(solitaire->topPos.size()); ++foundation) {
    platform::GameObject* anchor = solitaire->TopAnchor(foundation);
    const Pile* names = solitaire->FoundationPile(foundation);
    if (anchor == nullptr || names == nullptr) {
      continue;
    }
    prevCard = platform::kNoObject;
    for (const std::string& name : *names) {
      const platform::Vector3 at = anchor->position();
      platform::GameObject& card = solitaire->CreateCardObject(name, {at.x, at.y, at.z - nearer}, *anchor);
      Selectable& record = RecordOf(card);
      record.row = foundation;
      record.faceUp = true;
      record.top = true;
      nearer += spacing::kNearer;
      if (platform::GameObject* previous = scene().Find(prevCard); previous != nullptr) {
        card.SetParent(previous);
      }
      prevCard = card.id();
    }
  }
}

void UserInput::RestoreFoundationAnchors(const Move& snapshot) const {
  for (std::size_t foundation = 0; foundation < solitaire->topPos.size(); ++foundation) {
    platform::GameObject* anchor = solitaire->TopAnchor(static_cast<int>(foundation));
    if (anchor == nullptr || foundation >= snapshot.topValues.size() || foundation >= snapshot.topSuits.size()) {
      continue;
    }
    Selectable& record = RecordOf(*anchor);
    record.value = snapshot.topValues[foundation];
    const std::optional<char> suit = snapshot.topSuits[foundation];
    record.suit = suit.has_value() ? std::optional<std::string>(std::string(1, *suit)) : std::nullopt;
  }
}

// Each waste card lies 0.2 nearer than the one before, the playable one in front; in draw
// three they fan out 0.5 apart.
void UserInput::RebuildWaste() {
  platform::GameObject* stock = solitaire->Anchor(solitaire->deckButton);
  if (stock == nullptr) {
    return;
  }
  float shift = spacing::kWasteShift;
  float depth = spacing::kNearer;
  for (const std::string& name : solitaire->tripsOnDisplay) {
    const platform::Vector3 at = stock->position();
    platform::GameObject& card = solitaire->CreateCardObject(name, {at.x + shift, at.y, at.z + depth}, *stock);
    Selectable& record = RecordOf(card);
    record.faceUp = true;
    if (solitaire->IsDrawThree()) {
      shift += spacing::kWasteFanStep;
    }
    depth -= spacing::kWasteDepthStep;
    record.inDeckPile = true;
  }
}

}  // namespace klondike
