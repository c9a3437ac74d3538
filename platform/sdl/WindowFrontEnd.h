#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/FoldedLogStream.h"
#include "platform/FrontEnd.h"
#include "platform/sdl/WindowSettings.h"

namespace platform::sdl {

class AudioPlayer;

struct FrontEndSettings {
  // Where the save file lives instead of the platform's directory for the application.
  std::optional<std::string> dataDirectory;
  // The platform log and the sound output's notices go to standard error only when asked.
  Diagnostics diagnostics = Diagnostics::Quiet;
};

// The application services of the desktop window: the data directory, the browser, sound
// through SDL_mixer and, when asked, the log on standard error (a run of identical lines once).
class WindowFrontEnd : public FrontEnd {
 public:
  explicit WindowFrontEnd(const FrontEndSettings& settings = {});
  WindowFrontEnd(const WindowFrontEnd&) = delete;
  WindowFrontEnd& operator=(const WindowFrontEnd&) = delete;
  ~WindowFrontEnd() override;

  [[nodiscard]] std::string PersistentDataPath() override { return dataPath_; }
  [[nodiscard]] std::string ApplicationDirectory() override;
  void OpenUrl(const std::string& url) override;
  void PlayClip(std::uint64_t sourceKey, const AudioClip& clip, bool loop) override;
  void StopClip(std::uint64_t sourceKey) override;
  void WriteLogLine(std::string_view line) override;

 private:
  std::string dataPath_;
  std::string programDirectory_;
  Diagnostics diagnostics_;
  FoldedLogStream standardError_;
  // Kept out of this header, which the program's main includes, so that SDL stays behind it.
  std::unique_ptr<AudioPlayer> audio_;
};

}  // namespace platform::sdl
