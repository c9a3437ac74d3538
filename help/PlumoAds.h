#pragma once

#include <cstdint>
#include <string>

#include "help/AdvertSettings.h"
#include "platform/Adverts.h"
#include "platform/Component.h"
#include "platform/RandomGenerator.h"
#include "platform/Task.h"

namespace klondike {

class UserInput;

// The advert controller: initialises the advert service, shows the banner, the interstitial
// and the rewarded video once the service has each ready, and grants the help chosen last
// when a rewarded video has been watched to the end.
class PlumoAds : public platform::ComponentOf<PlumoAds> {
 public:
  // The help a finished rewarded video grants.
  static constexpr std::int32_t kHintReward = 0;
  static constexpr std::int32_t kRevealReward = 1;
  // How often a task asks again whether its placement is ready.
  static constexpr double kReadyPollSeconds = 0.25;

  PlumoAds() = default;
  PlumoAds(const PlumoAds&) = default;
  PlumoAds& operator=(const PlumoAds&) = delete;
  ~PlumoAds() override;

  // Finds the touch handler and applies the single-instance rule.
  void Awake() override;
  // Initialises the advert service, test mode off.
  void Start() override;

  void ShowBannerAd();
  void ShowInterstitial();
  // Logs the help chosen (-1 before any), then shows a rewarded video once one is ready.
  void ShowRewardedAd();
  void Hint() { rewardType = kHintReward; }
  void Card() { rewardType = kRevealReward; }
  // One chance in six of a rewarded video.
  void RandomlyLoadAd();

  UserInput* ui = nullptr;
  // The registered controller: the first of its scene, while it exists.
  static inline PlumoAds* instance = nullptr;
  // 0 a hint, 1 a reveal, any other value nothing. Never reset: every finished video grants
  // the help chosen last.
  std::int32_t rewardType = -1;

 private:
  enum class OnFinish { Nothing, GrantHelp };

  [[nodiscard]] platform::Task ShowAdWhenReady(std::string ID);
  [[nodiscard]] platform::Task WaitForAd();
  [[nodiscard]] platform::Task ShowOnceReady(std::string ID, OnFinish onFinish);
  void AdFinished(platform::ShowResult result);
  [[nodiscard]] bool IsReady(const std::string& placement) const;
  [[nodiscard]] static bool InstanceStillExists();

  std::string gameID = adverts::kGameId;
  std::string bannerID = adverts::kBannerPlacement;
  std::string interstitialID = adverts::kInterstitialPlacement;
  std::string RewardedVideoID = adverts::kRewardedVideoPlacement;
  platform::RandomGenerator chance_{0};
};

}  // namespace klondike
