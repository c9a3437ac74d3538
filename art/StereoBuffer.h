#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <vector>

namespace klondike::art {

// Whether a clip is played once, or looped with its end running on into its start.
enum class ClipEnds { Separate, Joined };

// A stereo clip being synthesised, in floating point, built up from mono voices placed in time
// and between the speakers.
class StereoBuffer {
 public:
  StereoBuffer(int sampleRate, double lengthSeconds, ClipEnds ends);

  [[nodiscard]] int sampleRate() const { return sampleRate_; }
  [[nodiscard]] double lengthSeconds() const { return static_cast<double>(left_.size()) / sampleRate_; }

  // Adds `durationSeconds` of a mono voice from `startSeconds`, placed by `pan` from -1 (left)
  // through 0 (middle) to 1 (right). The voice is called once for each sample, in order, with
  // the seconds since it started. In a clip with joined ends, sound running past the end
  // carries on from the start, which is what makes the loop seamless.
  template <typename Voice>
  void Add(double startSeconds, double durationSeconds, float pan, Voice&& voice);

  // Scales the whole clip by a level given for each moment, such as its fades.
  template <typename Level>
  void Shape(const Level& levelAt);

  // The clip as interleaved 16-bit samples, scaled so that its loudest sample is `peak` of
  // full scale (0 to 1).
  [[nodiscard]] std::vector<std::int16_t> ToSamples(float peak) const;

 private:
  [[nodiscard]] std::size_t IndexOf(long long frame) const;

  int sampleRate_ = 0;
  ClipEnds ends_ = ClipEnds::Separate;
  std::vector<float> left_;
  std::vector<float> right_;
};

template <typename Voice>
void StereoBuffer::Add(double startSeconds, double durationSeconds, float pan, Voice&& voice) {
  // Equal-power panning keeps a sound as loud wherever it is placed.
  const float angle = (pan + 1.0F) * std::numbers::pi_v<float> / 4.0F;
  const float leftGain = std::cos(angle);
  const float rightGain = std::sin(angle);
  const auto firstFrame = static_cast<long long>(std::llround(startSeconds * sampleRate_));
  const auto frameCount = static_cast<long long>(std::llround(durationSeconds * sampleRate_));
  for (long long frame = 0; frame < frameCount; ++frame) {
    const float sample = voice(static_cast<double>(frame) / sampleRate_);
    const std::size_t index = IndexOf(firstFrame + frame);
    if (index < left_.size()) {
      left_[index] += sample * leftGain;
      right_[index] += sample * rightGain;
    }
  }
}

template <typename Level>
void StereoBuffer::Shape(const Level& levelAt) {
  for (std::size_t index = 0; index < left_.size(); ++index) {
    const float level = levelAt(static_cast<double>(index) / sampleRate_);
    left_[index] *= level;
    right_[index] *= level;
  }
}

}  // namespace klondike::art
