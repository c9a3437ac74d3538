#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/RandomGenerator.h"
#include "table/Solitaire.h"

namespace klondike {

// Fisher-Yates from the end: each place, last first, takes an entry drawn from the places up
// to and including it.
template <class Element>
void ShuffleWith(std::vector<Element>& list, platform::RandomGenerator& generator) {
  std::size_t remaining = list.size();
  while (remaining > 1) {
    const auto chosen = static_cast<std::size_t>(generator.Range(0, static_cast<int>(remaining)));
    --remaining;
    std::swap(list[chosen], list[remaining]);
  }
}

// The deal order of a run's first deal with every shuffle seeded from `seed`: the deck as it
// stands after the shuffle, as the table deals it at its first frame.
[[nodiscard]] Pile FirstDealOrder(std::uint64_t seed);

}  // namespace klondike
