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
  // The music is long and nobody waits for it now; a sound effect is made in a moment.
  loopsMade_.Stop();
  effectsMade_.WaitUntilIdle();
  effectsMade_.Stop();
  TellLaterNotices();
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
  {
    const std::lock_guard lock(mutex_);
    // A new clip of the source replaces the one it was waiting for.
    waiting_.erase(sourceKey);
    if (const auto made = clips_.find(clipName); made == clips_.end()) {
      WaitForClip(sourceKey, clipName, repeat);
    } else if (Mix_Chunk* chunk = made->second.chunk.get(); chunk != nullptr) {
      Mix_PlayChannel(ChannelFor(sourceKey), chunk, repeat == Repeat::Loop ? -1 : 0);
    }
  }
  TellLaterNotices();
}

void AudioPlayer::Stop(std::uint64_t sourceKey) {
  {
    const std::lock_guard lock(mutex_);
    waiting_.erase(sourceKey);
    if (const auto found = channels_.find(sourceKey); found != channels_.end()) {
      Mix_HaltChannel(found->second);
    }
  }
  TellLaterNotices();
}

bool AudioPlayer::IsPlaying(std::uint64_t sourceKey) const {
  const std::lock_guard lock(mutex_);
  if (waiting_.contains(sourceKey)) {
    return true;
  }
  const auto found = channels_.find(sourceKey);
  return found != channels_.end() && Mix_Playing(found->second) != 0;
}

void AudioPlayer::FinishMakingClips() {
  loopsMade_.WaitUntilIdle();
  effectsMade_.WaitUntilIdle();
  TellLaterNotices();
}

// Called with the lock held.
Mix_Chunk* AudioPlayer::Keep(const std::string& clipName, std::vector<std::int16_t> samples) {
  Clip clip{std::move(samples), nullptr};
  if (!clip.samples.empty()) {
    // The chunk borrows the samples, which stay where they are inside the vector's buffer.
    clip.chunk.reset(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip.samples.data()),
                                       static_cast<Uint32>(clip.samples.size() * sizeof(std::int16_t))));
  }
  return clips_.insert_or_assign(clipName, std::move(clip)).first->second.chunk.get();
}

// Called with the lock held. What the source played so far stops now, as a new clip would stop
// it, and its channel is kept for the clip it waits for.
void AudioPlayer::WaitForClip(std::uint64_t sourceKey, const std::string& clipName, Repeat repeat) {
  const int channel = ChannelFor(sourceKey);
  Mix_HaltChannel(channel);
  waiting_.insert_or_assign(sourceKey, Waiting{clipName, repeat, channel});
  if (clipsBeingMade_.insert(clipName).second) {
    // A looping clip is the music, seconds long: a sound effect is not made after it.
    MakeInBackground(repeat == Repeat::Loop ? loopsMade_ : effectsMade_, clipName);
  }
}

void AudioPlayer::MakeInBackground(BackgroundJobs& jobs, const std::string& clipName) {
  jobs.Post([this, clipName] {
    std::vector<std::int16_t> samples = SynthesizeClip(catalogue_, clipName, kSampleRate);
    const std::lock_guard lock(mutex_);
    clipsBeingMade_.erase(clipName);
    Mix_Chunk* chunk = Keep(clipName, std::move(samples));
    if (chunk == nullptr) {
      laterNotices_.push_back("No sound clip named '" + clipName + "'");
    }
    StartWaitingFor(clipName, chunk);
  });
}

// Called with the lock held.
void AudioPlayer::StartWaitingFor(const std::string& clipName, Mix_Chunk* chunk) {
  for (auto waiting = waiting_.begin(); waiting != waiting_.end();) {
    if (waiting->second.clipName != clipName) {
      ++waiting;
      continue;
    }
    if (chunk != nullptr) {
      Mix_PlayChannel(waiting->second.channel, chunk, waiting->second.repeat == Repeat::Loop ? -1 : 0);
    }
    waiting = waiting_.erase(waiting);
  }
}

void AudioPlayer::TellLaterNotices() {
  std::vector<std::string> notices;
  {
    const std::lock_guard lock(mutex_);
    notices.swap(laterNotices_);
  }
  for (const std::string& line : notices) {
    Tell(line);
  }
}

void AudioPlayer::Tell(const std::string& line) const {
  if (notice_) {
    notice_(line);
  }
}

// Called with the lock held.
int AudioPlayer::ChannelFor(std::uint64_t sourceKey) {
  if (const auto found = channels_.find(sourceKey); found != channels_.end()) {
    return found->second;
  }
  // Sources come and go with every scene load: a channel that has fallen silent, and is not kept
  // for a clip being made, is handed on.
  const auto idle = std::find_if(channels_.begin(), channels_.end(), [this](const auto& entry) {
    return Mix_Playing(entry.second) == 0 && !waiting_.contains(entry.first);
  });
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
