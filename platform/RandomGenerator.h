#pragma once

#include <cstdint>
#include <random>

namespace platform {

class RandomGenerator {
 public:
  explicit RandomGenerator(std::uint64_t seed) : engine_(seed) {}
  // A uniform integer from `minimum` to `maximumExclusive` - 1; `minimum` when the range is empty.
  [[nodiscard]] int Range(int minimum, int maximumExclusive);

 private:
  std::mt19937_64 engine_;
};

// Makes the generators: seeded from the clock, or, for repeatable runs, the k-th generator of
// the run from a fixed seed and k.
class RandomSource {
 public:
  void UseFixedSeed(std::uint64_t seed) {
    fixedSeed_ = seed;
    hasFixedSeed_ = true;
  }
  [[nodiscard]] RandomGenerator NewGenerator();
  // A generator for chances other than the shuffles, counted apart from them, so that the k-th
  // shuffle of a fixed seed stays the same whatever else draws.
  [[nodiscard]] RandomGenerator NewChanceGenerator();
  // The generator of the run's shuffle with this index, whether or not it was drawn, counting
  // nothing: a screening of deals on another thread tries the shuffles in their order from a
  // copy of the source and keeps its own count.
  [[nodiscard]] RandomGenerator ShuffleGenerator(std::uint64_t index) const { return Make(index); }

 private:
  [[nodiscard]] RandomGenerator Make(std::uint64_t index) const;

  bool hasFixedSeed_ = false;
  std::uint64_t fixedSeed_ = 0;
  std::uint64_t generatorsMade_ = 0;
  std::uint64_t chanceGeneratorsMade_ = 0;
};

}  // namespace platform
