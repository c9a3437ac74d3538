#include "undo/CardCodes.h"

#include <array>

#include "cards/CardName.h"

namespace klondike {
namespace {

// Past the 52 cards of the deck: the next of the pile's other names.
constexpr std::uint8_t kOtherName = 0xFF;

const std::array<std::string, kDeckSize>& DeckNames() {
  static const std::array<std::string, kDeckSize> names = [] {
    std::array<std::string, kDeckSize> deck;
    const std::vector<std::string> generated = GenerateDeck();
    std::copy(generated.begin(), generated.end(), deck.begin());
    return deck;
  }();
  return names;
}

}  // namespace

CardCodes::CardCodes(const Pile& names) {
  codes_.reserve(names.size());
  for (const std::string& name : names) {
    Append(name);
  }
}

void CardCodes::Append(const std::string& name) {
  if (const std::optional<int> index = CanonicalIndexOf(name); index.has_value()) {
    codes_.push_back(static_cast<std::uint8_t>(*index));
  } else {
    codes_.push_back(kOtherName);
    otherNames_.push_back(name);
  }
}

Pile CardCodes::Names() const {
  Pile names;
  names.reserve(codes_.size());
  auto other = otherNames_.begin();
  for (const std::uint8_t code : codes_) {
    names.push_back(code == kOtherName ? *other++ : DeckNames()[code]);
  }
  return names;
}

std::size_t CardCodes::HeapBytes() const {
  std::size_t bytes = codes_.capacity() + otherNames_.capacity() * sizeof(std::string);
  for (const std::string& name : otherNames_) {
    if (name.capacity() > std::string().capacity()) {
      bytes += name.capacity() + 1;
    }
  }
  return bytes;
}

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
  for (const std::uint32_t size : sizes_) {
    groups.emplace_back(first, first + size);
    first += size;
  }
  return groups;
}

std::size_t CardGroups::HeapBytes() const { return cards_.HeapBytes() + sizes_.capacity() * sizeof(std::uint32_t); }

}  // namespace klondike
