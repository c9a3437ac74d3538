#include "cards/Selectable.h"
#include "moves/UserInput.h"
#include "platform/Scene.h"
#include "table/CardSpacing.h"
#include "table/Solitaire.h"

namespace klondike {
namespace {

// The cards that lay on a revealed card move up into its place, each a little nearer.
constexpr float kGapNearer = 0.02F;

}  // namespace

// The draw at the end, like the turning of a card, records no snapshot and plays no sound.
void UserInput::ShowHint() {
  prevHint = gameObject().id();
  ++changeCount;
  for (int column = 0; column < kColumnCount; ++column) {
    if (HintInColumn(column)) {
      return;
    }
  }
  if (HintWithWasteCard()) {
    return;
  }
  solitaire->DealFromDeck();
  ClearSelection();
}

// The head of each run is tried first, then each card on it. A face-down last card is turned;
// a card that a move uncovers is left for the player to turn.
bool UserInput::HintInColumn(int column) {
  const Pile* names = solitaire->ColumnPile(column);
  for (std::size_t position = 0; names != nullptr && position < names->size(); ++position) {
    platform::GameObject* card = CardNamed((*names)[position]);
    if (card == nullptr) {
      continue;
    }
    Selectable& record = RecordOf(*card);
    if (record.faceUp) {
      if (SelectAndAutoStack(*card)) {
        return true;
      }
    } else if (card->name() == names->back()) {
      record.faceUp = true;
      return true;
    }
  }
  return false;
}

// The card named last in the discard pile, wherever it lies now; none in draw three once it has
// left the table. A foundation card with cards on it stays: it cannot be taken from under them.
bool UserInput::HintWithWasteCard() {
  if (solitaire->discardPile.empty()) {
    return false;
  }
  platform::GameObject* card = CardNamed(solitaire->discardPile.back());
  if (card == nullptr || (RecordOf(*card).top && Blocked(*card))) {
    return false;
  }
  return SelectAndAutoStack(*card);
}

bool UserInput::SelectAndAutoStack(platform::GameObject& card) {
  Select(card);
  return TopAutoStack(card) || BottomAutoStack(card);
}

// Reveals at most one card: the first face-down column card that a foundation takes. No stock
// card is tried, since none could be taken out of its draw group.
void UserInput::ShowACard() {
  for (int column = 0; column < kColumnCount; ++column) {
    if (RevealInColumn(column)) {
      return;
    }
  }
  ClearSelection();
}

// The move cuts the column at the revealed card; the cards that lay on it go back, in order.
bool UserInput::RevealInColumn(int column) {
  Pile* names = solitaire->ColumnPile(column);
  for (std::size_t position = 0; names != nullptr && position < names->size(); ++position) {
    platform::GameObject* card = CardNamed((*names)[position]);
    if (card == nullptr || RecordOf(*card).faceUp) {
      continue;
    }
    Select(*card);
    const Pile tail(names->begin() + static_cast<std::ptrdiff_t>(position) + 1, names->end());
    hint = true;
    if (!TopAutoStack(*card)) {
      ClearSelection();
      continue;
    }
    Log(card->name());
    names->insert(names->end(), tail.begin(), tail.end());
    RecordOf(*card).faceUp = true;
    hint = true;
    CloseRevealGap(column, position);
    return true;
  }
  return false;
}

// Each card from the gap on moves up one column step and a little nearer. A card that follows a
// face-up card hangs under it and has been carried up with it, so it keeps its place on it.
void UserInput::CloseRevealGap(int column, std::size_t position) {
  const Pile* names = solitaire->ColumnPile(column);
  for (std::size_t index = position; names != nullptr && index < names->size(); ++index) {
    platform::GameObject* card = CardNamed((*names)[index]);
    if (card == nullptr || IsCarriedByFaceUpCardBefore(*card, *names, index)) {
      continue;
    }
    card->Translate({0, spacing::kColumnStep, -kGapNearer});
  }
}

bool UserInput::IsCarriedByFaceUpCardBefore(const platform::GameObject& card, const Pile& names,
                                            std::size_t index) const {
  if (index == 0) {
    return false;
  }
  const platform::GameObject* previous = CardNamed(names[index - 1]);
  return previous != nullptr && RecordOf(*previous).faceUp && card.IsDescendantOf(*previous);
}

platform::GameObject* UserInput::CardNamed(const std::string& name) const {
  return scene().FindNamedWithTag(name, "Card");
}

}  // namespace klondike
