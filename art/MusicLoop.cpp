#include "art/MusicLoop.h"

#include <array>
#include <cmath>
#include <numbers>

#include "art/StereoBuffer.h"
#include "art/Synthesis.h"

namespace klondike::art {

namespace {

constexpr double kBeatsPerMinute = 88;
constexpr double kBeatSeconds = 60.0 / kBeatsPerMinute;
constexpr int kBeatsPerBar = 4;
constexpr int kBars = 4;
constexpr double kLoopSeconds = kBeatSeconds * kBeatsPerBar * kBars;
// Music sits well under the sound effects.
constexpr float kMusicPeak = 0.35F;
// Every note fades out over its last moments instead of being cut off.
constexpr double kReleaseSeconds = 0.06;

// A note of a part: when it starts and how long it lasts, in beats from the start of the loop.
struct Note {
  double beat = 0;
  int pitch = 60;
  double beats = 1;
};

struct Bar {
  int bassRoot = 48;
  std::array<int, 4> chordTones{};
};

// C, A minor, F, G.
constexpr std::array<Bar, kBars> kBarChords{{
    {48, {60, 64, 67, 72}},
    {45, {57, 60, 64, 69}},
    {41, {57, 60, 65, 69}},
    {43, {55, 59, 62, 67}},
}};

// Which chord tone the marimba plays on each eighth of a bar.
constexpr std::array<int, 8> kArpeggioPattern = {0, 1, 2, 3, 2, 1, 2, 1};

constexpr std::array<Note, 16> kTune{{
    {0.0, 76, 1.5},
    {1.5, 79, 1.0},
    {2.5, 76, 0.5},
    {3.0, 74, 1.0},
    {4.0, 72, 1.5},
    {5.5, 76, 1.0},
    {6.5, 72, 0.5},
    {7.0, 69, 1.0},
    {8.0, 81, 1.5},
    {9.5, 79, 0.5},
    {10.0, 77, 1.0},
    {11.0, 76, 1.0},
    {12.0, 74, 1.5},
    {13.5, 71, 0.5},
    {14.0, 74, 1.0},
    {15.0, 79, 1.0},
}};

[[nodiscard]] float Released(double seconds, double lengthSeconds) {
  return FadeInOut(seconds, lengthSeconds, 0, kReleaseSeconds);
}

// A marimba bar: the fundamental and its fourth partial, which dies quickly.
void AddMarimba(StereoBuffer& music, double startSeconds, int pitch, float loudness, float pan) {
  const double frequency = NoteFrequency(pitch);
  constexpr double ring = 1.1;
  music.Add(startSeconds, ring, pan, [frequency, loudness](double seconds) {
    const float tone = Sine(frequency * seconds) * AttackDecay(seconds, 0.003, 0.3) +
                       0.25F * Sine(4 * frequency * seconds) * AttackDecay(seconds, 0.001, 0.04);
    return loudness * tone * Released(seconds, ring);
  });
}

// A steel pan: octave and twelfth over the fundamental, a little out of tune as on a real pan.
void AddSteelPan(StereoBuffer& music, double startSeconds, double heldSeconds, int pitch) {
  const double frequency = NoteFrequency(pitch);
  const double ring = heldSeconds + 0.5;
  music.Add(startSeconds, ring, 0.2F, [frequency, ring](double seconds) {
    const float tone = Sine(frequency * seconds) * AttackDecay(seconds, 0.005, 0.7) +
                       0.35F * Sine(2.005 * frequency * seconds) * AttackDecay(seconds, 0.004, 0.3) +
                       0.1F * Sine(3.01 * frequency * seconds) * AttackDecay(seconds, 0.003, 0.12);
    return 0.5F * tone * Released(seconds, ring);
  });
}

void AddBass(StereoBuffer& music, double startSeconds, double heldSeconds, int pitch) {
  const double frequency = NoteFrequency(pitch);
  music.Add(startSeconds, heldSeconds, 0.0F, [frequency, heldSeconds](double seconds) {
    const float tone = Sine(frequency * seconds) + 0.25F * Sine(2 * frequency * seconds);
    return 0.55F * tone * AttackDecay(seconds, 0.02, 1.2) * Released(seconds, heldSeconds);
  });
}

// A shaker on every eighth, louder off the beat: a wisp of high noise.
void AddShaker(StereoBuffer& music, NoiseSource& random, double startSeconds, float loudness) {
  NoiseSource grain(static_cast<std::uint32_t>(random.Between(1.0F, 65535.0F)));
  BandPassFilter hiss(7000.0F, 0.9F, music.sampleRate());
  constexpr double length = 0.08;
  music.Add(startSeconds, length, -0.35F, [&grain, &hiss, loudness](double seconds) {
    return loudness * hiss.Filter(grain.Next()) * AttackDecay(seconds, 0.008, 0.018) *
           Released(seconds, length);
  });
}

}  // namespace

std::vector<std::int16_t> SynthesizeMusicLoop(int sampleRate) {
  StereoBuffer music(sampleRate, kLoopSeconds, ClipEnds::Joined);
  NoiseSource random(0xA20BAU);
  for (int bar = 0; bar < kBars; ++bar) {
    const Bar& chord = kBarChords[static_cast<std::size_t>(bar)];
    const double barStart = kBeatSeconds * kBeatsPerBar * bar;
    AddBass(music, barStart, kBeatSeconds * 2, chord.bassRoot);
    AddBass(music, barStart + kBeatSeconds * 2, kBeatSeconds * 2, chord.bassRoot + 7);
    for (std::size_t eighth = 0; eighth < kArpeggioPattern.size(); ++eighth) {
      const double start = barStart + kBeatSeconds / 2 * static_cast<double>(eighth);
      const int tone = chord.chordTones[static_cast<std::size_t>(kArpeggioPattern[eighth])];
      const float accent = eighth % 2 == 0 ? 0.34F : 0.26F;
      AddMarimba(music, start, tone, accent * random.Between(0.9F, 1.0F), random.Between(-0.4F, 0.0F));
      AddShaker(music, random, start, eighth % 2 == 0 ? 0.05F : 0.09F);
    }
  }
  for (const Note& note : kTune) {
    AddSteelPan(music, note.beat * kBeatSeconds, note.beats * kBeatSeconds, note.pitch);
  }
  return music.ToSamples(kMusicPeak);
}

}  // namespace klondike::art
