#pragma once

#include "platform/Component.h"
#include "platform/Task.h"

namespace klondike {

// When the game shows its adverts, none of them while a game is played: the banner on its strip
// of the table from the game's first frame; the interstitial once the game is won, after the
// win has been seen; and, as each new game after the run's first is dealt, one chance in six of
// a rewarded video. Lives on the advert controller's object.
class AdvertPlacements : public platform::ComponentOf<AdvertPlacements> {
 public:
  static constexpr double kInterstitialAfterWinSeconds = 1.0;
  // No game of this run has started yet.
  static inline bool firstGameOfRun = true;

  void Start() override;
  // Watches for the win.
  void Update() override;

 private:
  [[nodiscard]] platform::Task ShowInterstitialSoon();

  bool interstitialAsked_ = false;
};

}  // namespace klondike
