/*
 * Supplies the noise, filters, envelopes and tones that voices multiply and add for each sample.
 * Noise sources and filters carry state between calls, so they must be called once per sample, in
 * order. The envelopes and tones depend on their arguments alone.
 */
#include "art/Synthesis.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace klondike::art {

namespace {

// The raised cosine from 0 to 1 as `share` goes from 0 to 1.
[[nodiscard]] float RaisedCosine(double share) {
  return static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * std::clamp(share, 0.0, 1.0)));
}

}  // namespace

// A zero state would stay zero through every shift and xor, so seed 0 becomes 1.
NoiseSource::NoiseSource(std::uint32_t seed) : state_(seed == 0 ? 1 : seed) {}

float NoiseSource::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // The top 24 bits fit a float exactly; dividing by 2^23 gives 0 to just under 2, shifted to -1
  // up to just under 1.
  return static_cast<float>(state_ >> 8) / static_cast<float>(1 << 23) - 1.0F;
}

float NoiseSource::Between(float lowest, float highest) {
  return lowest + (highest - lowest) * (Next() + 1.0F) / 2.0F;
}

BandPassFilter::BandPassFilter(float centreHertz, float quality, int sampleRate) {
  const float angle = 2 * std::numbers::pi_v<float> * centreHertz / static_cast<float>(sampleRate);
  const float alpha = std::sin(angle) / (2 * quality);
  const float normaliser = 1 + alpha;
  feedForward0_ = alpha / normaliser;
  // The coefficient for the previous input is zero, so input1_ only delays samples on their way to
  // input2_.
  feedForward2_ = -alpha / normaliser;
  feedBack1_ = -2 * std::cos(angle) / normaliser;
  feedBack2_ = (1 - alpha) / normaliser;
}

float BandPassFilter::Filter(float input) {
  const float output =
      feedForward0_ * input + feedForward2_ * input2_ - feedBack1_ * output1_ - feedBack2_ * output2_;
  // The older values must be overwritten first, or both delays would hold the same sample.
  input2_ = input1_;
  input1_ = input;
  output2_ = output1_;
  output1_ = output;
  return output;
}

LowPassFilter::LowPassFilter(float cutoffHertz, int sampleRate)
    : smoothing_(1.0F -
                 std::exp(-2 * std::numbers::pi_v<float> * cutoffHertz / static_cast<float>(sampleRate))) {}

float LowPassFilter::Filter(float input) {
  output_ += (input - output_) * smoothing_;
  return output_;
}

float AttackDecay(double seconds, double attackSeconds, double decaySeconds) {
  if (seconds < 0) {
    return 0;
  }
  if (seconds < attackSeconds) {
    const double rise = std::sin(std::numbers::pi / 2 * seconds / attackSeconds);
    return static_cast<float>(rise * rise);
  }
  // Starts at 1, where the rise ends; a zero attack skips the division above.
  return static_cast<float>(std::exp(-(seconds - attackSeconds) / decaySeconds));
}

float FadeInOut(double seconds, double lengthSeconds, double fadeInSeconds, double fadeOutSeconds) {
  // A zero fade length means no fade, and avoids dividing by zero.
  const float fadeIn = fadeInSeconds > 0 ? RaisedCosine(seconds / fadeInSeconds) : 1.0F;
  const float fadeOut = fadeOutSeconds > 0 ? RaisedCosine((lengthSeconds - seconds) / fadeOutSeconds) : 1.0F;
  return std::min(fadeIn, fadeOut);
}

double NoteFrequency(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

float Sine(double cycles) { return static_cast<float>(std::sin(2 * std::numbers::pi * cycles)); }

}  // namespace klondike::art
