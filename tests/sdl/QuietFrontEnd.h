#pragma once

#include <string>

#include "art/GameArt.h"
#include "platform/FrontEnd.h"

namespace platform::sdl::testing {

// A front end that does nothing, for engines whose scenes are only drawn, with the game's pictures.
class QuietFrontEnd : public FrontEnd {
 public:
  QuietFrontEnd() { klondike::art::AddGameArt(catalogue()); }
  [[nodiscard]] std::string PersistentDataPath() override { return "."; }
  void OpenUrl(const std::string& /*url*/) override {}
  void PlayClip(std::uint64_t /*sourceKey*/, const AudioClip& /*clip*/, bool /*loop*/) override {}
  void StopClip(std::uint64_t /*sourceKey*/) override {}
  void WriteLogLine(std::string_view /*line*/) override {}
};

}  // namespace platform::sdl::testing
