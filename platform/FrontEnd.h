#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Assets.h"
#include "platform/Catalogue.h"

namespace platform {

// What the engine asks of the program around it: the window with its devices, or the headless
// runner that only records.
class FrontEnd {
 public:
  virtual ~FrontEnd() = default;

  // The application's private persistent data directory, without a trailing separator.
  [[nodiscard]] virtual std::string PersistentDataPath() = 0;
  // The directory the game's own files (its pages) are installed in: the program's own.
  [[nodiscard]] virtual std::string ApplicationDirectory();
  virtual void OpenUrl(const std::string& url) = 0;
  virtual void PlayClip(std::uint64_t sourceKey, const AudioClip& clip, bool loop) = 0;
  virtual void StopClip(std::uint64_t sourceKey) = 0;
  virtual void WriteLogLine(std::string_view line) = 0;

  // The pictures and sounds the game registers, which this front end shows and plays.
  [[nodiscard]] Catalogue& catalogue() { return catalogue_; }
  [[nodiscard]] const Catalogue& catalogue() const { return catalogue_; }

 private:
  Catalogue catalogue_;
};

}  // namespace platform
