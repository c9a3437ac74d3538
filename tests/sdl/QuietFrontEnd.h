#pragma once

#include <string>

#include "platform/FrontEnd.h"

namespace platform::sdl::testing {

// A front end that does nothing, for engines whose scenes are only drawn.
class QuietFrontEnd : public FrontEnd {
 public:
  [[nodiscard]] std::string PersistentDataPath() override { return "."; }
  void OpenUrl(const std::string& /*url*/) override {}
  void PlayClip(std::uint64_t /*sourceKey*/, const AudioClip& /*clip*/, bool /*loop*/) override {}
  void StopClip(std::uint64_t /*sourceKey*/) override {}
  void WriteLogLine(std::string_view /*line*/) override {}
};

}  // namespace platform::sdl::testing
