#include "results/SaveSystem.h"

#include "platform/Engine.h"

namespace klondike {

std::string SaveSystem::PathOf(const platform::Engine& engine) { return engine.PersistentDataPath() + "/player.ord"; }

void SaveSystem::SavePlayer(platform::Engine& /*engine*/) {}

std::optional<ScoreData> SaveSystem::LoadPlayer(platform::Engine& /*engine*/) { return std::nullopt; }

}  // namespace klondike
