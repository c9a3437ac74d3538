#include "app/GameSession.h"

#include "results/GameFileKeeper.h"
#include "scene/AdvertsScene.h"
#include "scene/TableScene.h"
#include "table/Solitaire.h"

namespace klondike {

GameSession::GameSession(platform::FrontEnd& frontEnd, const Options& options)
    : engine_(frontEnd, [handler = options.mouse ? InputHandler::Mouse : InputHandler::Touch](platform::Scene& scene) {
        BuildTableSceneWith(scene, handler);
      }) {
  if (options.seed.has_value()) {
    engine_.random().UseFixedSeed(*options.seed);
  }
  Solitaire::fixedDealOrder = options.deck;
  // A run that must be repeatable starts afresh.
  const bool repeatable = options.deck.has_value() || options.seed.has_value() || options.scriptPath.has_value();
  GameFileKeeper::resumeAtLaunch = options.resume || !repeatable;
  const auto availability =
      options.adverts == "offline" ? platform::AdvertAvailability::Offline : platform::AdvertAvailability::Ready;
  engine_.UseAdverts(std::make_unique<platform::LocalAdverts>(engine_, AdvertServiceSettings(availability)));
  engine_.LoadScene();
}

}  // namespace klondike
