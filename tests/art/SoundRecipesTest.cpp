#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/GameCatalogue.h"

namespace klondike {
namespace {

// -3 dBFS of a 16-bit sample.
constexpr int kPeakLimit = 23197;
// -26 dBFS: a clip quieter than this at its loudest would be all but lost.
constexpr int kQuietestPeak = 1640;
// 1% of full scale: close enough to silence that starting or stopping there makes no click.
constexpr int kNearSilence = 328;
constexpr std::size_t kEdgeFrames = 8;

struct ClipCase {
  std::string name;
  double shortestSeconds = 0;
  double longestSeconds = 0;
  bool loops = false;
};

const std::vector<ClipCase> kClips = {
    {"shuffle", 0.5, 0.75, false}, {"card1", 0.07, 0.14, false}, {"cardStack", 0.08, 0.16, false},
    {"undo", 0.15, 0.3, false},    {"tada", 1.0, 1.5, false},    {"aruba", 8.0, 16.0, true},
};

int PeakOf(const std::vector<std::int16_t>& samples) {
  int peak = 0;
  for (const std::int16_t sample : samples) {
    peak = std::max(peak, std::abs(static_cast<int>(sample)));
  }
  return peak;
}

// The loudest of the first or last `frames` frames of both channels.
int EdgePeak(const std::vector<std::int16_t>& samples, bool atStart, std::size_t frames) {
  const std::size_t count = frames * 2;
  const auto first = atStart ? samples.begin() : samples.end() - static_cast<std::ptrdiff_t>(count);
  return PeakOf({first, first + static_cast<std::ptrdiff_t>(count)});
}

TEST(SoundRecipes, EveryClipLastsAboutItsLengthAsStereoFrames) {
  for (const int sampleRate : {22050, 44100, 48000}) {
    for (const ClipCase& clip : kClips) {
      const std::vector<std::int16_t> samples = GameCatalogue().Synthesize(clip.name, sampleRate);
      ASSERT_EQ(samples.size() % 2, 0U) << clip.name;
      const double seconds = static_cast<double>(samples.size() / 2) / sampleRate;
      EXPECT_GE(seconds, clip.shortestSeconds) << clip.name << " at " << sampleRate;
      EXPECT_LE(seconds, clip.longestSeconds) << clip.name << " at " << sampleRate;
    }
  }
}

TEST(SoundRecipes, EveryClipIsAudibleAndPeaksAtOrBelowThreeDecibelsUnderFullScale) {
  for (const ClipCase& clip : kClips) {
    const int peak = PeakOf(GameCatalogue().Synthesize(clip.name, 44100));
    EXPECT_LE(peak, kPeakLimit) << clip.name;
    EXPECT_GE(peak, kQuietestPeak) << clip.name;
  }
}

TEST(SoundRecipes, EffectsStartAndEndInSilence) {
  for (const ClipCase& clip : kClips) {
    if (clip.loops) {
      continue;
    }
    const std::vector<std::int16_t> samples = GameCatalogue().Synthesize(clip.name, 44100);
    ASSERT_GT(samples.size(), kEdgeFrames * 4) << clip.name;
    EXPECT_LE(EdgePeak(samples, true, kEdgeFrames), kNearSilence) << clip.name << " starts with a click";
    EXPECT_LE(EdgePeak(samples, false, kEdgeFrames), kNearSilence) << clip.name << " ends with a click";
  }
}

// Played as a loop, the music's last frame is followed by its first: the step between them
// must be no bigger than a step within smooth sound.
TEST(SoundRecipes, TheMusicLoopJoinsItsEndToItsStartWithoutAClick) {
  for (const ClipCase& clip : kClips) {
    if (!clip.loops) {
      continue;
    }
    const std::vector<std::int16_t> samples = GameCatalogue().Synthesize(clip.name, 44100);
    ASSERT_GE(samples.size(), 4U) << clip.name;
    for (std::size_t channel = 0; channel < 2; ++channel) {
      const int last = samples[samples.size() - 2 + channel];
      const int first = samples[channel];
      EXPECT_LE(std::abs(first - last), kNearSilence) << clip.name << " channel " << channel;
    }
  }
}

TEST(SoundRecipes, ClipsAreTheSameEveryTimeTheyAreMade) {
  for (const ClipCase& clip : kClips) {
    EXPECT_EQ(GameCatalogue().Synthesize(clip.name, 22050), GameCatalogue().Synthesize(clip.name, 22050))
        << clip.name;
  }
}

TEST(SoundRecipes, UnknownNamesGiveNoSamples) {
  for (const std::string name : {"", "Shuffle", "card", "card2", "tada ", "music"}) {
    EXPECT_TRUE(GameCatalogue().Synthesize(name, 44100).empty()) << '"' << name << '"';
  }
}

}  // namespace
}  // namespace klondike
