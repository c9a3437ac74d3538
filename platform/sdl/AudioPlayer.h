#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Catalogue.h"
#include "platform/sdl/BackgroundJobs.h"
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
//
// A clip is made when it is first played, away from the frame that asks for it, so that the frame
// is not held up: its source counts as playing meanwhile, and the clip begins as soon as it is
// made, as it would have after being made in the frame. Looping clips (the music: seconds of it)
// and clips played once (a card's sound: a fraction of a second) are made on threads of their
// own, so that a sound effect never waits for the music.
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
  // Waits until every clip being made in the background is made, and has begun if it is still
  // asked for.
  void FinishMakingClips();

 private:
  struct Clip {
    std::vector<std::int16_t> samples;
    ChunkPointer chunk;
  };
  // A source whose clip is still being made, on the channel kept for it.
  struct Waiting {
    std::string clipName;
    Repeat repeat = Repeat::Once;
    int channel = 0;
  };

  [[nodiscard]] AudioOutput Open();
  Mix_Chunk* Keep(const std::string& clipName, std::vector<std::int16_t> samples);
  void WaitForClip(std::uint64_t sourceKey, const std::string& clipName, Repeat repeat);
  void MakeInBackground(BackgroundJobs& jobs, const std::string& clipName);
  void StartWaitingFor(const std::string& clipName, Mix_Chunk* chunk);
  [[nodiscard]] int ChannelFor(std::uint64_t sourceKey);
  // What the background has to say, said on the thread that calls the player.
  void TellLaterNotices();

  void Tell(const std::string& line) const;

  Notice notice_;
  AudioOutput output_ = AudioOutput::None;
  const Catalogue& catalogue_;
  // Guards everything below, which the background shares.
  mutable std::mutex mutex_;
  std::map<std::string, Clip> clips_;
  std::map<std::uint64_t, int> channels_;
  std::set<std::string> clipsBeingMade_;
  std::map<std::uint64_t, Waiting> waiting_;
  std::vector<std::string> laterNotices_;
  BackgroundJobs loopsMade_;
  BackgroundJobs effectsMade_;
};

}  // namespace platform::sdl
