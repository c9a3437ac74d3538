/*
 * Works out the deal a seed leads to without needing a table: a source fixed to that seed gives
 * one generator, which shuffles a fresh deck.
 */
#include "table/Shuffle.h"

namespace klondike {

Pile FirstDealOrder(std::uint64_t seed) {
  platform::RandomSource source;
  source.UseFixedSeed(seed);
  platform::RandomGenerator generator = source.NewGenerator();
  Pile deck = GenerateDeck();
  ShuffleWith(deck, generator);
  return deck;
}

}  // namespace klondike
