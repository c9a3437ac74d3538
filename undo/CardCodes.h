#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "table/Solitaire.h"

namespace klondike {

// A pile kept as one byte a card, the card's place in canonical deck order, and read back as
// the same names in the same order. A snapshot holds a dozen piles and the history a snapshot a
// move, so a byte instead of a name text keeps both small and quick to take. A name that is no
// card of the deck is kept as it is, so that nothing is lost.
class CardCodes {
 public:
  CardCodes() = default;
  // Implicit, as a snapshot is filled from the table's piles as they are.
  CardCodes(const Pile& names);

  [[nodiscard]] Pile Names() const;
  // Implicit, as the table takes a snapshot's piles back as they are.
  operator Pile() const { return Names(); }

  void Append(const std::string& name);
  // A card of the deck by its place in canonical deck order, below 52: a reader of the game's
  // file takes its cards so, without making their names.
  void AppendIndex(std::uint8_t index);
  void AppendAll(const CardCodes& others);
  void Reserve(std::size_t count) { codes_.reserve(count); }

  // Each card's place in canonical deck order, in the pile's order; none when an entry is no card
  // of the deck. A checker of the table reads its cards so, without making their names.
  [[nodiscard]] std::optional<std::span<const std::uint8_t>> DeckIndexes() const;

  [[nodiscard]] std::size_t size() const { return count_; }
  [[nodiscard]] bool empty() const { return count_ == 0; }
  // The heap bytes held beyond the object itself.
  [[nodiscard]] std::size_t HeapBytes() const;

  friend bool operator==(const CardCodes& codes, const CardCodes& others) = default;
  friend bool operator==(const CardCodes& codes, const Pile& names) { return codes.Names() == names; }

 private:
  // A name that is no card of the deck lies here as a mark, its length in four bytes and its
  // letters.
  std::vector<std::uint8_t> codes_;
  std::uint32_t count_ = 0;
};

// Groups of cards (the stock's draw groups) kept as one run of card codes and the size of each.
class CardGroups {
 public:
  CardGroups() = default;
  CardGroups(const std::vector<Pile>& groups);

  [[nodiscard]] std::vector<Pile> Groups() const;
  [[nodiscard]] std::size_t size() const { return sizes_.size(); }
  void AppendGroup(const CardCodes& group);
  // Every group's cards, one group after another, and the size of each.
  [[nodiscard]] const CardCodes& cards() const { return cards_; }
  [[nodiscard]] std::span<const std::uint32_t> sizes() const { return sizes_; }
  [[nodiscard]] std::size_t HeapBytes() const;

  friend bool operator==(const CardGroups& groups, const CardGroups& others) = default;

 private:
  CardCodes cards_;
  std::vector<std::uint32_t> sizes_;
};

}  // namespace klondike
