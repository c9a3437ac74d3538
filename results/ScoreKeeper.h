#pragma once

#include "platform/Component.h"

namespace klondike {

class Solitaire;

// Keeps the best times and finds the win: the game is won when the four foundation anchors'
// values add up to more than 51, all four kings.
class ScoreKeeper : public platform::ComponentOf<ScoreKeeper> {
 public:
  ScoreKeeper() = default;
  ScoreKeeper(const ScoreKeeper& other) : ComponentOf(other) {}
  ~ScoreKeeper() override;

  // The registered score keeper of the loaded scene; none once it has gone with its scene.
  static inline ScoreKeeper* instance = nullptr;

  void Awake() override;
  [[nodiscard]] bool hasWon() const;

  Solitaire* solitaire = nullptr;
};

}  // namespace klondike
