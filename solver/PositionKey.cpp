#include "solver/PositionKey.h"

#include "solver/CardSet.h"
#include "solver/Rules.h"

#include <array>
#include <utility>

namespace klondike::solver {
namespace {

// Two unrelated 64-bit finalisers, one for each half of the key.
std::uint64_t MixFirst(std::uint64_t value) {
  value ^= value >> 30U;
  value *= 0xBF58476D1CE4E5B9ULL;
  value ^= value >> 27U;
  value *= 0x94D049BB133111EBULL;
  return value ^ (value >> 31U);
}

std::uint64_t MixSecond(std::uint64_t value) {
  value ^= value >> 33U;
  value *= 0xFF51AFD7ED558CCDULL;
  value ^= value >> 33U;
  value *= 0xC4CEB9FE1A85EC53ULL;
  return value ^ (value >> 33U);
}

class KeyBuilder {
 public:
  explicit KeyBuilder(std::uint64_t salt) : first_(0x243F6A8885A308D3ULL ^ salt), second_(0x13198A2E03707344ULL + salt) {}

  void Add(std::uint64_t word) {
    first_ = MixFirst(first_ ^ word) + 0x9E3779B97F4A7C15ULL;
    second_ = MixSecond(second_ + word * 0xD6E8FEB86659FD93ULL) ^ 0xA0761D6478BD642FULL;
  }

  // A card sequence eight cards a word, led by its length so that sequences cannot run together.
  template <class Cards>
  void AddCards(const Cards& cards, std::size_t count, std::uint64_t lead) {
    std::uint64_t word = lead << 8U | count;
    int filled = 2;
    for (std::size_t at = 0; at < count; ++at) {
      word = word << 8U | cards[at];
      if (++filled == 8) {
        Add(word);
        word = 0;
        filled = 0;
      }
    }
    Add(word);
  }

  [[nodiscard]] PositionKey Key() const { return {first_, second_ | 1U}; }

 private:
  std::uint64_t first_;
  std::uint64_t second_;
};

// The ring as the set of its cards. Taps only turn the ring, and a card played from it leaves
// the others in their turn: every ring of one search keeps the cards of the first in their
// order, so the cards it holds tell it.
PositionKey RingKey(const Position& position) {
  const CardSet cards = RingCards(position);
  return {MixFirst(cards + 0x5851F42D4C957F2DULL), MixSecond(cards ^ 0x14057B7EF767814FULL)};
}

PositionKey CycleKeyOf(const Position& position) {
  if (!position.IsDrawThree()) {
    return RingKey(position);
  }
  KeyBuilder builder(3);
  if (GroupsAreAsRecycled(position)) {
    // Keyed as the recycled stock, which plays the same.
    const CardRow<kStockSize> recycled = RecycledStock(position);
    builder.AddCards(recycled.cards, recycled.size, 1);
    return builder.Key();
  }
  builder.AddCards(position.stock.cards, position.stock.size, 1);
  builder.AddCards(position.waste.cards, position.waste.size, 2);
  builder.AddCards(position.setAside.cards, position.setAside.size, 3);
  return builder.Key();
}

PositionKey ColumnKeyOf(const Column& column) {
  KeyBuilder builder(0);
  builder.AddCards(column.cards.cards, column.cards.size, column.faceDown);
  return builder.Key();
}

}  // namespace

KeyParts KeyPartsOf(const Position& position) {
  KeyParts parts;
  for (std::size_t column = 0; column < kColumnCount; ++column) {
    parts.columns[column] = ColumnKeyOf(position.columns[column]);
  }
  parts.cycle = CycleKeyOf(position);
  return parts;
}

void RekeyAfter(KeyParts& parts, const Position& position, std::uint8_t from, std::uint8_t to) {
  for (const std::uint8_t place : {from, to}) {
    if (place < kColumnCount) {
      parts.columns[place] = ColumnKeyOf(position.columns[place]);
    }
  }
  if (from >= kWastePlace || to >= kWastePlace) {
    parts.cycle = CycleKeyOf(position);
  }
}

PositionKey KeyOf(const KeyParts& parts, const Position& position) {
  // A sum of the column keys is the same whatever the columns' order.
  PositionKey columns;
  for (const PositionKey& column : parts.columns) {
    columns.first += column.first;
    columns.second += column.second;
  }
  std::uint64_t built = static_cast<std::uint64_t>(position.drawMode);
  for (const std::uint8_t foundation : position.foundations) {
    built = built << 8U | foundation;
  }
  return {MixFirst(columns.first ^ MixFirst(built + parts.cycle.first)),
          MixSecond(columns.second + MixSecond(built ^ parts.cycle.second)) | 1U};
}

PositionKey KeyOf(const Position& position) { return KeyOf(KeyPartsOf(position), position); }

SeenPositions::SeenPositions(std::size_t slotsAtFirst) : slots_(slotsAtFirst) {}

bool SeenPositions::Insert(PositionKey key) {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = key.first & mask;; at = (at + 1) & mask) {
    PositionKey& slot = slots_[at];
    if (slot == key) {
      return false;
    }
    if (slot.second == 0) {
      slot = key;
      ++count_;
      if (count_ * 10 > slots_.size() * 7) {
        Grow();
      }
      return true;
    }
  }
}

bool SeenPositions::Contains(PositionKey key) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = key.first & mask;; at = (at + 1) & mask) {
    if (slots_[at] == key) {
      return true;
    }
    if (slots_[at].second == 0) {
      return false;
    }
  }
}

void SeenPositions::Grow() {
  std::vector<PositionKey> old(slots_.size() * 2);
  std::swap(old, slots_);
  for (const PositionKey& key : old) {
    if (key.second != 0) {
      Place(key);
    }
  }
}

void SeenPositions::Place(PositionKey key) {
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = key.first & mask;
  while (slots_[at].second != 0) {
    at = (at + 1) & mask;
  }
  slots_[at] = key;
}

}  // namespace klondike::solver
