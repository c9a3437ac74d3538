#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "undo/CardCodes.h"

namespace klondike {

// Which snapshot a snapshot is: each one made gets a number of its own and its copies share it,
// so that a writer of the history tells the snapshots it wrote from new ones without keeping
// copies of them. That holds as a snapshot is filled in only as it is made, never once it is in
// the history. Snapshots of the same table compare equal, whatever their numbers.
class SnapshotIdentity {
 public:
  SnapshotIdentity() : number_(next_.fetch_add(1, std::memory_order_relaxed)) {}

  [[nodiscard]] std::uint64_t number() const { return number_; }

  friend bool operator==(const SnapshotIdentity& /*identity*/, const SnapshotIdentity& /*other*/) { return true; }

 private:
  // A snapshot may be made on any thread.
  static inline std::atomic<std::uint64_t> next_{1};
  std::uint64_t number_;
};

// One whole-table snapshot, taken before a draw or a move. It holds cards and flags only, never
// card objects, so it stays valid after the card objects it describes are made anew. Its piles
// are card codes, read back as the same names.
struct Move {
  CardCodes deckCards;
  CardCodes onDisplay;
  std::array<CardCodes, kFoundationCount> tops;
  std::array<CardCodes, kColumnCount> bottoms;
  CardCodes discardPile;
  // Per column: the anchor's own flag first, then one per card object below it in scene order,
  // which is the column's order, deepest card first.
  std::array<std::vector<bool>, kColumnCount> faceUp;
  // Per foundation anchor: the value and suit of its record.
  std::vector<std::int32_t> topValues;
  std::vector<std::optional<std::string>> topSuits;
  std::int32_t deckLocation = 0;
  // The draw groups of the cycle with their counters, and the depth of the next waste card: an
  // undo back past a recycle must draw from the groups of the cycle it returns to, and a card
  // drawn after an undo must lie in front of the waste.
  CardGroups deckTrips;
  std::int32_t trips = 0;
  std::int32_t tripsRemaining = 0;
  float zOffset = 0;
  SnapshotIdentity identity;

  friend bool operator==(const Move& snapshot, const Move& other) = default;
};

}  // namespace klondike
