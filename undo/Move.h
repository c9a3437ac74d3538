#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <utility>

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

// A column's face-up flags, the anchor's own first, held as the bits of one word: the history
// holds a snapshot a move, and a column of a 52-card table never has more flags than the word.
class FaceUpFlags {
 public:
  static constexpr std::size_t kMostFlags = 64;

  FaceUpFlags() = default;
  FaceUpFlags(std::initializer_list<bool> flags) {
    for (const bool flag : flags) {
      push_back(flag);
    }
  }

  // A flag past the most the word holds is dropped: no column of the deck reaches it.
  void push_back(bool faceUp) {
    if (count_ == kMostFlags) {
      return;
    }
    bits_ |= static_cast<std::uint64_t>(faceUp) << count_;
    ++count_;
  }
  void assign(std::size_t count, bool faceUp) {
    *this = {};
    while (count_ < count && count_ < kMostFlags) {
      push_back(faceUp);
    }
  }

  [[nodiscard]] std::size_t size() const { return count_; }
  // A flag past the end reads as face down.
  [[nodiscard]] bool operator[](std::size_t index) const { return index < count_ && ((bits_ >> index) & 1U) != 0; }

  friend bool operator==(const FaceUpFlags& flags, const FaceUpFlags& others) = default;

 private:
  std::uint64_t bits_ = 0;
  std::uint8_t count_ = 0;
};

// A list of at most kCapacity entries held in the object itself, for the foundation anchors'
// records; an entry past the capacity is dropped, as the table has no more anchors.
template <class Entry, std::size_t kCapacity>
class InlineList {
 public:
  void push_back(const Entry& entry) {
    if (count_ < kCapacity) {
      entries_[count_++] = entry;
    }
  }
  template <class... Arguments>
  void emplace_back(Arguments&&... arguments) {
    push_back(Entry(std::forward<Arguments>(arguments)...));
  }

  [[nodiscard]] std::size_t size() const { return count_; }
  [[nodiscard]] const Entry& operator[](std::size_t index) const { return entries_[index]; }
  [[nodiscard]] const Entry* begin() const { return entries_.data(); }
  [[nodiscard]] const Entry* end() const { return entries_.data() + count_; }

  friend bool operator==(const InlineList& list, const InlineList& other) {
    return list.count_ == other.count_ && std::equal(list.begin(), list.end(), other.begin());
  }

 private:
  std::array<Entry, kCapacity> entries_{};
  std::uint8_t count_ = 0;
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
  std::array<FaceUpFlags, kColumnCount> faceUp;
  // Per foundation anchor: the value and suit of its record, the suit as the one letter it is.
  InlineList<std::int32_t, kFoundationCount> topValues;
  InlineList<std::optional<char>, kFoundationCount> topSuits;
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
