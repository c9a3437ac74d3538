/*
 * Packs piles of card names into bytes and unpacks them again without loss. Append turns a name
 * into its deck index, or into a marked record with length and letters, and Names walks the bytes
 * to undo this. CardGroups puts all its groups into one such run and cuts it up again by the
 * stored sizes. The entry count is kept apart from the bytes, since an entry may take more than
 * one.
 */
#include "undo/CardCodes.h"

#include <cassert>

#include "cards/CardName.h"

namespace klondike {
namespace {

// Past the 52 cards of the deck: a name that is no card, whose length and letters follow.
constexpr std::uint8_t kOtherName = 0xFF;
constexpr std::size_t kLengthBytes = 4;
constexpr unsigned kBitsInAByte = 8;

}  // namespace

CardCodes::CardCodes(const Pile& names) {
  codes_.reserve(names.size());
  for (const std::string& name : names) {
    Append(name);
  }
}

// A name outside the deck takes five bytes and its letters, the length's lowest byte first: "X9"
// becomes FF 02 00 00 00 and two letters, and an empty name just the five bytes.
void CardCodes::Append(const std::string& name) {
  if (const std::optional<int> index = CanonicalIndexOf(name); index.has_value()) {
    AppendIndex(static_cast<std::uint8_t>(*index));
    return;
  }
  ++count_;
  codes_.push_back(kOtherName);
  const auto length = static_cast<std::uint32_t>(name.size());
  for (std::size_t byte = 0; byte < kLengthBytes; ++byte) {
    codes_.push_back(static_cast<std::uint8_t>(length >> (byte * kBitsInAByte)));
  }
  codes_.insert(codes_.end(), name.begin(), name.end());
}

void CardCodes::AppendIndex(std::uint8_t index) {
  // An index of 0xFF would be read back as the mark of another name.
  assert(index < kDeckSize);
  ++count_;
  codes_.push_back(index);
}

void CardCodes::AppendAll(const CardCodes& others) {
  codes_.insert(codes_.end(), others.codes_.begin(), others.codes_.end());
  count_ += others.count_;
}

// A name that is no card takes more than one byte, so a pile of deck cards has one byte an entry.
std::optional<std::span<const std::uint8_t>> CardCodes::DeckIndexes() const {
  if (codes_.size() != count_) {
    return std::nullopt;
  }
  // The span looks into codes_, so it holds only until the pile is changed or destroyed.
  return std::span(codes_);
}

Pile CardCodes::Names() const {
  Pile names;
  names.reserve(count_);
  for (auto code = codes_.begin(); code != codes_.end(); ++code) {
    if (*code != kOtherName) {
      names.push_back(NameAtCanonicalIndex(*code));
      continue;
    }
    std::uint32_t length = 0;
    for (std::size_t byte = 0; byte < kLengthBytes; ++byte) {
      length |= static_cast<std::uint32_t>(*++code) << (byte * kBitsInAByte);
    }
    names.emplace_back(code + 1, code + 1 + length);
    // After the length is read, code stands on its last byte. This step goes to the last letter,
    // and the loop's own step to the next entry; with length 0 it stays put.
    code += length;
  }
  return names;
}

std::size_t CardCodes::HeapBytes() const { return codes_.capacity(); }

CardGroups::CardGroups(const std::vector<Pile>& groups) {
  std::size_t cardCount = 0;
  for (const Pile& group : groups) {
    cardCount += group.size();
  }
  cards_.Reserve(cardCount);
  sizes_.reserve(groups.size());
  for (const Pile& group : groups) {
    for (const std::string& name : group) {
      cards_.Append(name);
    }
    sizes_.push_back(static_cast<std::uint32_t>(group.size()));
  }
}

std::vector<Pile> CardGroups::Groups() const {
  const Pile cards = cards_.Names();
  std::vector<Pile> groups;
  groups.reserve(sizes_.size());
  auto first = cards.begin();
  // Sizes 3, 1, 0 cut the names at 0-3, 3-4 and 4-4, so an empty group survives. The sizes must
  // add up to the number of cards.
  for (const std::uint32_t size : sizes_) {
    groups.emplace_back(first, first + size);
    first += size;
  }
  return groups;
}

void CardGroups::AppendGroup(const CardCodes& group) {
  cards_.AppendAll(group);
  sizes_.push_back(static_cast<std::uint32_t>(group.size()));
}

std::size_t CardGroups::HeapBytes() const { return cards_.HeapBytes() + sizes_.capacity() * sizeof(std::uint32_t); }

}  // namespace klondike
