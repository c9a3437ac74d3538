#pragma once

#include <optional>
#include <string>

#include "platform/FrontEnd.h"
#include "platform/sdl/AudioPlayer.h"

namespace platform::sdl {

struct FrontEndSettings {
  // Where the save file lives instead of the platform's directory for the application.
  std::optional<std::string> dataDirectory;
};

// The application services of the desktop window: the data directory, the browser, sound
// through SDL_mixer and the log on standard error.
class WindowFrontEnd : public FrontEnd {
 public:
  explicit WindowFrontEnd(const FrontEndSettings& settings = {});

  [[nodiscard]] std::string PersistentDataPath() override { return dataPath_; }
  void OpenUrl(const std::string& url) override;
  void PlayClip(std::uint64_t sourceKey, const AudioClip& clip, bool loop) override;
  void StopClip(std::uint64_t sourceKey) override;
  void WriteLogLine(std::string_view line) override;

  [[nodiscard]] const AudioPlayer& audio() const { return audio_; }

 private:
  std::string dataPath_;
  AudioPlayer audio_;
};

}  // namespace platform::sdl
