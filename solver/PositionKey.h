#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "solver/Position.h"

namespace klondike::solver {

// A position's identity for the search, 128 bits: two independent 64-bit hashes of its
// canonical form. The columns enter it as a sum of one key per column, so that tables whose
// columns differ only in order are one position; in draw one the stock's cycle enters it as a
// ring, so that the positions reached from each other by taps on the stock alone are one
// position as well; in draw three a stock whose groups are those a recycle would cut enters it
// as the recycled stock.
struct PositionKey {
  std::uint64_t first = 0;
  std::uint64_t second = 0;

  friend bool operator==(const PositionKey&, const PositionKey&) = default;
};

// The keys of a position's parts, kept beside it so that a move re-keys only what it changed.
struct KeyParts {
  std::array<PositionKey, kColumnCount> columns;
  PositionKey cycle;
};

[[nodiscard]] KeyParts KeyPartsOf(const Position& position);
// Re-keys the parts the move changed; `position` is the position after it.
void RekeyAfter(KeyParts& parts, const Position& position, std::uint8_t from, std::uint8_t to);
[[nodiscard]] PositionKey KeyOf(const KeyParts& parts, const Position& position);
[[nodiscard]] PositionKey KeyOf(const Position& position);

// The positions seen so far: an open-addressed table of keys that grows as it fills.
class SeenPositions {
 public:
  // Room for `slotsAtFirst` keys, a power of two, to begin with.
  explicit SeenPositions(std::size_t slotsAtFirst = std::size_t{1} << 16U);
  // False when the key was there already.
  bool Insert(PositionKey key);
  [[nodiscard]] bool Contains(PositionKey key) const;
  [[nodiscard]] std::size_t size() const { return count_; }
  [[nodiscard]] std::size_t BytesUsed() const { return slots_.size() * sizeof(PositionKey); }

 private:
  void Grow();
  void Place(PositionKey key);

  std::vector<PositionKey> slots_;
  std::size_t count_ = 0;
};

}  // namespace klondike::solver
