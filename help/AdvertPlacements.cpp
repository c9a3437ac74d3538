/*
 * Starts the adverts at fixed points of a game: Start asks for the banner and perhaps a video, and
 * Update asks for the interstitial at the win.
 */
#include "help/AdvertPlacements.h"

#include "help/PlumoAds.h"
#include "platform/GameObject.h"
#include "results/ScoreKeeper.h"

namespace klondike {
namespace {

bool GameIsWon() { return ScoreKeeper::instance != nullptr && ScoreKeeper::instance->hasWon(); }

}  // namespace

void AdvertPlacements::Start() {
  auto* ads = gameObject().GetComponent<PlumoAds>();
  if (ads == nullptr) {
    return;
  }
  ads->ShowBannerAd();
  if (!firstGameOfRun) {
    ads->RandomlyLoadAd();
  }
  firstGameOfRun = false;
}

void AdvertPlacements::Update() {
  if (!interstitialAsked_ && GameIsWon()) {
    // Set before the task starts, since the game stays won on the following frames and each would
    // start another.
    interstitialAsked_ = true;
    StartTask(ShowInterstitialSoon());
  }
}

platform::Task AdvertPlacements::ShowInterstitialSoon() {
  co_await platform::Seconds(kInterstitialAfterWinSeconds);
  if (auto* ads = gameObject().GetComponent<PlumoAds>(); ads != nullptr) {
    ads->ShowInterstitial();
  }
}

}  // namespace klondike
