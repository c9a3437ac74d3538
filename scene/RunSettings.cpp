/*
 * Applies a run's engine-wide settings: without a seed the random source is left as it is, while
 * the advert service is always installed.
 */
#include "scene/RunSettings.h"

#include <memory>

#include "platform/Engine.h"
#include "platform/LocalAdverts.h"
#include "scene/AdvertsScene.h"

namespace klondike {

void SetUpEngine(platform::Engine& engine, const RunSettings& settings) {
  if (settings.seed.has_value()) {
    engine.random().UseFixedSeed(*settings.seed);
  }
  engine.UseAdverts(std::make_unique<platform::LocalAdverts>(engine, AdvertServiceSettings(settings.adverts)));
}

}  // namespace klondike
