/*
 * Sets up one run from the command line's options, loading the scene last so that the art, the
 * engine's settings and the choice of resuming are in place before it.
 */
#include "app/GameSession.h"

#include "art/GameArt.h"
#include "results/GameFileKeeper.h"
#include "scene/TableScene.h"

namespace klondike {

RunSettings SettingsOf(const Options& options) {
  return {.handler = options.mouse ? InputHandler::Mouse : InputHandler::Touch,
          .deck = options.deck,
          .seed = options.seed,
          .adverts = options.adverts == "offline" ? platform::AdvertAvailability::Offline
                                                  : platform::AdvertAvailability::Ready};
}

// The scene builder keeps its own copy of the settings, so it does not depend on `options` when a
// scene is built later.
GameSession::GameSession(platform::FrontEnd& frontEnd, const Options& options)
    : engine_(frontEnd, [settings = SettingsOf(options)](platform::Scene& scene) {
        BuildTableSceneWith(scene, settings);
      }) {
  art::AddGameArt(frontEnd.catalogue());
  SetUpEngine(engine_, SettingsOf(options));
  // A run that must be repeatable starts afresh.
  const bool repeatable = options.deck.has_value() || options.seed.has_value() || options.scriptPath.has_value();
  // An explicit `resume` wins even when a deck, seed or script is given.
  GameFileKeeper::resumeAtLaunch = options.resume || !repeatable;
  engine_.LoadScene();
}

}  // namespace klondike
