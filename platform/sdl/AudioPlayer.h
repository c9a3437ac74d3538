#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdl/SdlHandles.h"

namespace platform::sdl {

enum class AudioOutput {
  // The system's sound device.
  Device,
  // SDL's dummy driver: clips play in time but nothing is heard.
  Silent,
  // Not even the dummy driver opened: nothing plays.
  None,
};

// Plays the synthesised clips with SDL_mixer, one mixer channel per audio source. Without a
// sound device it plays through SDL's dummy driver, silently, and never fails for that; looking
// for the device writes nothing to the terminal, and what the player has to say (no device, an
// unknown clip) goes to `notice`.
class AudioPlayer {
 public:
  using Notice = std::function<void(std::string_view)>;
  explicit AudioPlayer(Notice notice = {});
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;
  ~AudioPlayer();

  enum class Repeat { Once, Loop };
  void Play(std::uint64_t sourceKey, const std::string& clipName, Repeat repeat);
  void Stop(std::uint64_t sourceKey);

  [[nodiscard]] AudioOutput output() const { return output_; }
  [[nodiscard]] bool IsPlaying(std::uint64_t sourceKey) const;

 private:
  struct Clip {
    std::vector<std::int16_t> samples;
    ChunkPointer chunk;
  };

  [[nodiscard]] AudioOutput Open();
  [[nodiscard]] Mix_Chunk* ChunkFor(const std::string& clipName);
  [[nodiscard]] int ChannelFor(std::uint64_t sourceKey);

  void Tell(const std::string& line) const;

  Notice notice_;
  AudioOutput output_ = AudioOutput::None;
  std::map<std::string, Clip> clips_;
  std::map<std::uint64_t, int> channels_;
};

}  // namespace platform::sdl
