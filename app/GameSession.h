#pragma once

#include <memory>

#include "app/Options.h"
#include "platform/Engine.h"
#include "scene/RunSettings.h"

namespace klondike {

// The settings the command line gives a run.
[[nodiscard]] RunSettings SettingsOf(const Options& options);

// One run of the game: the engine with the game's scene, set up from the command line.
class GameSession {
 public:
  GameSession(platform::FrontEnd& frontEnd, const Options& options);

  [[nodiscard]] platform::Engine& engine() { return engine_; }

 private:
  platform::Engine engine_;
};

}  // namespace klondike
