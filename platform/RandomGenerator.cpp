#include "platform/RandomGenerator.h"

#include <chrono>

namespace platform {
namespace {

// Spreads nearby inputs (seed k and k + 1, clock readings a microsecond apart) over the whole
// seed space.
std::uint64_t Mix(std::uint64_t value) {
  value += 0x9E3779B97F4A7C15ULL;
  value = (value ^ (value >> 30U)) * 0xBF58476D1CE4E5B9ULL;
  value = (value ^ (value >> 27U)) * 0x94D049BB133111EBULL;
  return value ^ (value >> 31U);
}

// Chance generators count in a stream of their own, far beyond any count of shuffles.
constexpr std::uint64_t kChanceStream = 0x8000000000000000ULL;

}  // namespace

int RandomGenerator::Range(int minimum, int maximumExclusive) {
  if (maximumExclusive <= minimum) {
    return minimum;
  }
  std::uniform_int_distribution<int> distribution(minimum, maximumExclusive - 1);
  return distribution(engine_);
}

RandomGenerator RandomSource::NewGenerator() { return Make(generatorsMade_++); }

RandomGenerator RandomSource::NewChanceGenerator() { return Make(kChanceStream | chanceGeneratorsMade_++); }

RandomGenerator RandomSource::Make(std::uint64_t index) const {
  if (hasFixedSeed_) {
    return RandomGenerator(Mix(fixedSeed_ ^ Mix(index)));
  }
  const auto now = std::chrono::high_resolution_clock::now().time_since_epoch();
  const auto nanoseconds = static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
  return RandomGenerator(Mix(nanoseconds ^ Mix(index)));
}

}  // namespace platform
