/*
 * Copies a table's state into a Move and writes it back. CaptureTable takes the piles and counters
 * from the table, but the face-up flags and foundation records from the scene's objects.
 * RestoreTable returns only the piles, draw groups, counters and waste depth; undo calls it before
 * it rebuilds the card objects, because the rebuild reads the restored piles.
 */
#include "undo/TableSnapshot.h"

#include <algorithm>

#include "cards/Selectable.h"
#include "platform/Scene.h"
#include "table/Solitaire.h"

namespace klondike {
namespace {

// The object's own record, or else the first found among its descendants.
const Selectable* RecordWithin(const platform::Scene& scene, platform::GameObject& object) {
  if (const auto* own = object.GetComponent<Selectable>(); own != nullptr) {
    return own;
  }
  for (platform::GameObject* visited : scene.SelfAndActiveDescendants(object)) {
    if (const auto* record = visited->GetComponent<Selectable>(); record != nullptr) {
      return record;
    }
  }
  return nullptr;
}

FaceUpFlags FaceUpFlagsBelow(const platform::Scene& scene, platform::GameObject& anchor) {
  FaceUpFlags flags;
  // Each visited object adds one flag, even one with no record, so that a flag's index stays in
  // step with the card's place in the column.
  for (platform::GameObject* visited : scene.SelfAndActiveDescendants(anchor)) {
    const Selectable* record = RecordWithin(scene, *visited);
    flags.push_back(record != nullptr && record->faceUp);
  }
  return flags;
}

// While the deal runs, a column's later cards have no objects yet; they will lie as the deal
// lays them out, face down but for the column's last card.
void AddFlagsOfCardsNotYetDealt(FaceUpFlags& flags, std::size_t columnSize) {
  // With three cards and one object so far, flags holds two entries; a face-down and a face-up one
  // are added, which makes four. The cap is needed for the loop to end, since push_back adds
  // nothing to a full word.
  while (flags.size() < std::min(columnSize + 1, FaceUpFlags::kMostFlags)) {
    flags.push_back(flags.size() == columnSize);
  }
}

// An anchor's suit is the first letter of the name of the card it took.
std::optional<char> SuitLetterOf(const std::optional<std::string>& suit) {
  // The front of an empty text may not be read, so it counts as no suit.
  if (!suit.has_value() || suit->empty()) {
    return std::nullopt;
  }
  return suit->front();
}

}  // namespace

Move CaptureTable(const Solitaire& table) {
  Move snapshot;
  snapshot.deckCards = table.deck;
  snapshot.onDisplay = table.tripsOnDisplay;
  snapshot.discardPile = table.discardPile;
  for (std::size_t column = 0; column < snapshot.bottoms.size(); ++column) {
    snapshot.bottoms[column] = *table.bottoms[column];
  }
  for (std::size_t foundation = 0; foundation < snapshot.tops.size(); ++foundation) {
    snapshot.tops[foundation] = *table.tops[foundation];
  }
  snapshot.deckLocation = table.deckLocation;
  snapshot.deckTrips = table.deckTrips;
  snapshot.trips = table.tripCount();
  snapshot.tripsRemaining = table.remainingTripCount();
  snapshot.zOffset = table.zOffset;

  const platform::Scene& scene = table.scene();
  for (std::size_t column = 0; column < snapshot.faceUp.size(); ++column) {
    if (platform::GameObject* anchor = table.BottomAnchor(static_cast<int>(column)); anchor != nullptr) {
      snapshot.faceUp[column] = FaceUpFlagsBelow(scene, *anchor);
      // Needs the column's pile size, so the piles are copied before the flags are gathered.
      AddFlagsOfCardsNotYetDealt(snapshot.faceUp[column], snapshot.bottoms[column].size());
    }
  }
  for (int foundation = 0; foundation < static_cast<int>(table.topPos.size()); ++foundation) {
    if (const platform::GameObject* anchor = table.TopAnchor(foundation); anchor != nullptr) {
      const auto* record = anchor->GetComponent<Selectable>();
      // Value and suit are added together, so one index fits both lists.
      snapshot.topValues.push_back(record->value);
      snapshot.topSuits.push_back(SuitLetterOf(record->suit));
    }
  }
  return snapshot;
}

void RestoreTable(Solitaire& table, const Move& snapshot) {
  table.deck = snapshot.deckCards;
  table.tripsOnDisplay = snapshot.onDisplay;
  table.discardPile = snapshot.discardPile;
  // Writes through the table's pointers: the pile objects stay in place and only their contents
  // change.
  for (std::size_t column = 0; column < snapshot.bottoms.size(); ++column) {
    *table.bottoms[column] = snapshot.bottoms[column];
  }
  for (std::size_t foundation = 0; foundation < snapshot.tops.size(); ++foundation) {
    *table.tops[foundation] = snapshot.tops[foundation];
  }
  table.deckLocation = snapshot.deckLocation;
  // The groups and the trip counters belong to the same draw cycle, so they go back together.
  table.deckTrips = snapshot.deckTrips.Groups();
  table.RestoreTripCounts(snapshot.trips, snapshot.tripsRemaining);
  table.zOffset = snapshot.zOffset;
}

}  // namespace klondike
