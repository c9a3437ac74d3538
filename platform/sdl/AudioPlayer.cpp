#include "platform/sdl/AudioPlayer.h"

#ifdef __linux__
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "platform/sdl/SoundSynthesizer.h"

namespace platform::sdl {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kChannelCount = 2;
constexpr int kChunkSamples = 1024;

#ifdef __linux__

// ALSA's library writes its own lines to standard error when a device cannot be opened (as on
// a machine with no sound card, where SDL then falls back to its dummy driver). While the device
// is looked for, its error handler is one that says nothing; SDL's error message still tells why.
// The library is asked for by name, as SDL loads it, so that no ALSA headers are needed.
class QuietAlsa {
 public:
  QuietAlsa() : library_(dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL)) {
    SetErrorHandler(&SayNothing);
  }
  QuietAlsa(const QuietAlsa&) = delete;
  QuietAlsa& operator=(const QuietAlsa&) = delete;
  ~QuietAlsa() {
    // No handler is ALSA's own default again.
    SetErrorHandler(nullptr);
    if (library_ != nullptr) {
      dlclose(library_);
    }
  }

 private:
  using ErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
  using SetHandler = int (*)(ErrorHandler handler);

  static void SayNothing(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
                         const char* /*format*/, ...) {}

  void SetErrorHandler(ErrorHandler handler) const {
    if (library_ == nullptr) {
      return;
    }
    if (auto* set = reinterpret_cast<SetHandler>(dlsym(library_, "snd_lib_error_set_handler")); set != nullptr) {
      set(handler);
    }
  }

  void* library_;
};

#else

// Elsewhere (a browser) no sound library writes lines of its own.
struct QuietAlsa {};

#endif

// Exactly this format, so that the synthesised samples can be handed to the mixer as they are.
bool OpenMixer() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    return false;
  }
  if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, kChannelCount, kChunkSamples, nullptr, 0) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

#ifdef __linux__

bool HoldsEntryStartingWith(const std::filesystem::path& directory, std::string_view prefix, char last) {
  std::error_code error;
  for (std::filesystem::directory_iterator entry(directory, error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (name.rfind(prefix, 0) == 0 && name.back() == last) {
      return true;
    }
  }
  return false;
}

bool Exists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

#endif

void UseSilentDriver() {
  // Above any SDL_AUDIODRIVER in the environment, which may be the driver that just failed.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
}

}  // namespace

SoundPlaces SoundPlacesOfThisProcess() {
  SoundPlaces places;
  places.devices = "/dev";
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime != '\0') {
    places.runtimeDirectory = runtime;
  }
  places.namedInEnvironment = std::getenv("PULSE_SERVER") != nullptr || std::getenv("SDL_AUDIODRIVER") != nullptr;
  return places;
}

bool MayHaveSoundOutput(const SoundPlaces& places) {
#ifdef __linux__
  if (places.namedInEnvironment || HoldsEntryStartingWith(places.devices / "snd", "pcm", 'p') ||
      Exists(places.devices / "dsp")) {
    return true;
  }
  return places.runtimeDirectory.has_value() &&
         (Exists(*places.runtimeDirectory / "pulse" / "native") || Exists(*places.runtimeDirectory / "pipewire-0"));
#else
  // Elsewhere sound comes through the system's own service, which SDL's driver finds.
  (void)places;
  return true;
#endif
}

AudioPlayer::AudioPlayer(const Catalogue& catalogue, Notice notice)
    : notice_(std::move(notice)), output_(Open()), catalogue_(catalogue) {}

AudioPlayer::~AudioPlayer() {
  if (output_ == AudioOutput::None) {
    return;
  }
  Mix_HaltChannel(-1);
  clips_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioOutput AudioPlayer::Open() {
  std::string reason = "no sound card or sound server found";
  if (MayHaveSoundOutput(SoundPlacesOfThisProcess())) {
    [[maybe_unused]] const QuietAlsa quiet;
    if (OpenMixer()) {
      return AudioOutput::Device;
    }
    reason = SDL_GetError();
  }
  UseSilentDriver();
  if (OpenMixer()) {
    Tell("No sound device (" + reason + "); playing silently");
    return AudioOutput::Silent;
  }
  Tell("No sound device (" + reason + ") and no silent output (" + SDL_GetError() + "); playing nothing");
  return AudioOutput::None;
}

void AudioPlayer::Play(std::uint64_t sourceKey, const std::string& clipName, Repeat repeat) {
  if (output_ == AudioOutput::None) {
    return;
  }
  Mix_Chunk* chunk = ChunkFor(clipName);
  if (chunk == nullptr) {
    return;
  }
  Mix_PlayChannel(ChannelFor(sourceKey), chunk, repeat == Repeat::Loop ? -1 : 0);
}

void AudioPlayer::Stop(std::uint64_t sourceKey) {
  if (const auto found = channels_.find(sourceKey); found != channels_.end()) {
    Mix_HaltChannel(found->second);
  }
}

bool AudioPlayer::IsPlaying(std::uint64_t sourceKey) const {
  const auto found = channels_.find(sourceKey);
  return found != channels_.end() && Mix_Playing(found->second) != 0;
}

Mix_Chunk* AudioPlayer::ChunkFor(const std::string& clipName) {
  auto found = clips_.find(clipName);
  if (found == clips_.end()) {
    Clip clip{SynthesizeClip(catalogue_, clipName, kSampleRate), nullptr};
    if (clip.samples.empty()) {
      Tell("No sound clip named '" + clipName + "'");
    } else {
      // The chunk borrows the samples, which stay where they are inside the vector's buffer.
      clip.chunk.reset(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip.samples.data()),
                                         static_cast<Uint32>(clip.samples.size() * sizeof(std::int16_t))));
    }
    found = clips_.emplace(clipName, std::move(clip)).first;
  }
  return found->second.chunk.get();
}

void AudioPlayer::Tell(const std::string& line) const {
  if (notice_) {
    notice_(line);
  }
}

int AudioPlayer::ChannelFor(std::uint64_t sourceKey) {
  if (const auto found = channels_.find(sourceKey); found != channels_.end()) {
    return found->second;
  }
  // Sources come and go with every scene load: a channel that has fallen silent is handed on.
  const auto idle = std::find_if(channels_.begin(), channels_.end(),
                                 [](const auto& entry) { return Mix_Playing(entry.second) == 0; });
  int channel = 0;
  if (idle != channels_.end()) {
    channel = idle->second;
    channels_.erase(idle);
  } else {
    channel = static_cast<int>(channels_.size());
    Mix_AllocateChannels(channel + 1);
  }
  channels_.emplace(sourceKey, channel);
  return channel;
}

}  // namespace platform::sdl
