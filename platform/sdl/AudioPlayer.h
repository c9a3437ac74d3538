#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Catalogue.h"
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

// Where a sound output would show itself on this machine.
struct SoundPlaces {
  // Where the kernel's sound devices are (/dev): snd/pcm...p nodes, or OSS's dsp.
  std::filesystem::path devices;
  // The user's runtime directory (XDG_RUNTIME_DIR), where sound servers keep their sockets.
  std::optional<std::filesystem::path> runtimeDirectory;
  // A sound server (PULSE_SERVER) or an audio driver (SDL_AUDIODRIVER) is named in the environment.
  bool namedInEnvironment = false;
};

[[nodiscard]] SoundPlaces SoundPlacesOfThisProcess();

// False only where no sound device and no sound server can be there: SDL's own drivers would find
// none, and learning that through them costs a failed open and a restart of the audio subsystem.
[[nodiscard]] bool MayHaveSoundOutput(const SoundPlaces& places);

// Plays the synthesised clips with SDL_mixer, one mixer channel per audio source. Without a
// sound device it plays through SDL's dummy driver, silently, and never fails for that; looking
// for the device writes nothing to the terminal, and what the player has to say (no device, an
// unknown clip) goes to `notice`.
class AudioPlayer {
 public:
  using Notice = std::function<void(std::string_view)>;
  // The catalogue must outlive the player.
  explicit AudioPlayer(const Catalogue& catalogue, Notice notice = {});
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
  const Catalogue& catalogue_;
  std::map<std::string, Clip> clips_;
  std::map<std::uint64_t, int> channels_;
};

}  // namespace platform::sdl
