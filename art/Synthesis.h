#pragma once

#include <cstdint>

namespace klondike::art {

// A repeatable stream of white noise from -1 to 1, so that every clip sounds the same each time
// it is made.
class NoiseSource {
 public:
  explicit NoiseSource(std::uint32_t seed);
  [[nodiscard]] float Next();
  // A uniform value from `lowest` to `highest`, for varying the notes and clicks of a clip.
  [[nodiscard]] float Between(float lowest, float highest);

 private:
  std::uint32_t state_ = 1;
};

// A two-pole band-pass filter with unit gain at its centre frequency.
class BandPassFilter {
 public:
  BandPassFilter(float centreHertz, float quality, int sampleRate);
  [[nodiscard]] float Filter(float input);

 private:
  float feedForward0_ = 0;
  float feedForward2_ = 0;
  float feedBack1_ = 0;
  float feedBack2_ = 0;
  float input1_ = 0;
  float input2_ = 0;
  float output1_ = 0;
  float output2_ = 0;
};

// A one-pole low-pass filter, for taking the edge off noise.
class LowPassFilter {
 public:
  LowPassFilter(float cutoffHertz, int sampleRate);
  [[nodiscard]] float Filter(float input);

 private:
  float smoothing_ = 0;
  float output_ = 0;
};

// A level that rises smoothly from silence over `attackSeconds` and then dies away, falling by
// a factor of e every `decaySeconds`.
[[nodiscard]] float AttackDecay(double seconds, double attackSeconds, double decaySeconds);

// A level that is 1 in the middle of `lengthSeconds` and rises from silence along a raised
// cosine over the first `fadeInSeconds` and falls back to it over the last `fadeOutSeconds`.
[[nodiscard]] float FadeInOut(double seconds, double lengthSeconds, double fadeInSeconds,
                              double fadeOutSeconds);

// The frequency of a note numbered in semitones, 69 being the A at 440 Hz.
[[nodiscard]] double NoteFrequency(int note);

[[nodiscard]] float Sine(double cycles);

}  // namespace klondike::art
