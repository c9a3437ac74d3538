#include "results/ScoreKeeper.h"

#include "cards/Selectable.h"
#include "platform/Scene.h"
#include "table/Solitaire.h"

namespace klondike {
namespace {

constexpr int kWinningSum = 51;

}  // namespace

ScoreKeeper::~ScoreKeeper() {
  if (instance == this) {
    instance = nullptr;
  }
}

void ScoreKeeper::Awake() {
  if (instance == nullptr) {
    instance = this;
  } else {
    scene().Destroy(*this);
  }
  solitaire = scene().FindComponent<Solitaire>();
}

bool ScoreKeeper::hasWon() const {
  if (solitaire == nullptr) {
    return false;
  }
  int sum = 0;
  for (int foundation = 0; foundation < static_cast<int>(solitaire->topPos.size()); ++foundation) {
    if (const platform::GameObject* anchor = solitaire->TopAnchor(foundation); anchor != nullptr) {
      sum += anchor->GetComponent<Selectable>()->value;
    }
  }
  return sum > kWinningSum;
}

}  // namespace klondike
