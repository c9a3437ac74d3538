/*
 * Checks that SynthesizeClip answers unknown clip names and unusable sample rates with an empty
 * result.
 */
#include "platform/sdl/SoundSynthesizer.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/GameCatalogue.h"

namespace platform::sdl {
namespace {

TEST(SoundSynthesizerTest, UnknownNamesAndImpossibleRatesGiveNoSamples) {
  for (const std::string name : {"", "Shuffle", "card2", "music"}) {
    EXPECT_TRUE(SynthesizeClip(klondike::GameCatalogue(), name, 44100).empty()) << '"' << name << '"';
  }
  for (const int sampleRate : {0, -44100, 100, 10000000}) {
    EXPECT_TRUE(SynthesizeClip(klondike::GameCatalogue(), "tada", sampleRate).empty()) << sampleRate;
  }
  // The same name at a usable rate gives samples, so the empty results above come from the rates.
  EXPECT_FALSE(SynthesizeClip(klondike::GameCatalogue(), "tada", 44100).empty());
}

}  // namespace
}  // namespace platform::sdl
