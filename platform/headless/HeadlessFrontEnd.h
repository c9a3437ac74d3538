#pragma once

#include <string>

#include "platform/FoldedLogStream.h"
#include "platform/FrontEnd.h"

namespace platform {

// The front end of runs without a window: no devices; sounds and web addresses are only
// recorded by the engine, log lines go to standard error, a run of identical lines once.
class HeadlessFrontEnd : public FrontEnd {
 public:
  enum class LogEcho { ToStandardError, Silent };

  HeadlessFrontEnd(std::string dataDirectory, LogEcho echo);

  [[nodiscard]] std::string PersistentDataPath() override { return dataDirectory_; }
  void OpenUrl(const std::string& /*url*/) override {}
  void PlayClip(std::uint64_t /*sourceKey*/, const AudioClip& /*clip*/, bool /*loop*/) override {}
  void StopClip(std::uint64_t /*sourceKey*/) override {}
  void WriteLogLine(std::string_view line) override;
  // Ends the log on standard error, so that a message written after it is the last line.
  void FinishLog() { standardError_.EndRun(); }

 private:
  std::string dataDirectory_;
  LogEcho echo_;
  FoldedLogStream standardError_;
};

// The platform's private data directory for this game when none is given:
// $XDG_DATA_HOME (or ~/.local/share) / KlondikePatience / Klondike.
[[nodiscard]] std::string DefaultDataDirectory();

}  // namespace platform
