#include "app/GameSession.h"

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
  engine_.LoadScene();
}

}  // namespace klondike
