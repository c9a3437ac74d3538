/*
 * Mixes voices into two float channels and turns them into 16-bit samples at the end, so
 * overlapping voices can sum beyond full scale until ToSamples rescales them.
 */
#include "art/StereoBuffer.h"

#include <algorithm>

namespace klondike::art {

StereoBuffer::StereoBuffer(int sampleRate, double lengthSeconds, ClipEnds ends)
    : sampleRate_(sampleRate),
      ends_(ends),
      left_(static_cast<std::size_t>(std::llround(lengthSeconds * sampleRate)), 0.0F),
      right_(left_.size(), 0.0F) {}

// With joined ends, the second remainder brings negative frames into range: for length 10, -3
// gives 7. Otherwise a negative frame becomes the length, which Add's bounds check drops.
std::size_t StereoBuffer::IndexOf(long long frame) const {
  const auto length = static_cast<long long>(left_.size());
  if (ends_ == ClipEnds::Joined && length > 0) {
    return static_cast<std::size_t>(((frame % length) + length) % length);
  }
  return frame < 0 ? left_.size() : static_cast<std::size_t>(frame);
}

std::vector<std::int16_t> StereoBuffer::ToSamples(float peak) const {
  float loudest = 0;
  for (std::size_t index = 0; index < left_.size(); ++index) {
    loudest = std::max({loudest, std::abs(left_[index]), std::abs(right_[index])});
  }
  // One scale for both channels keeps their balance; a silent clip gets 0 rather than a division
  // by zero.
  const float scale = loudest > 0 ? peak * 32767.0F / loudest : 0.0F;
  std::vector<std::int16_t> samples;
  samples.reserve(left_.size() * 2);
  for (std::size_t index = 0; index < left_.size(); ++index) {
    samples.push_back(static_cast<std::int16_t>(std::lround(left_[index] * scale)));
    samples.push_back(static_cast<std::int16_t>(std::lround(right_[index] * scale)));
  }
  return samples;
}

}  // namespace klondike::art
