/*
 * Runs every advert as a task that waits for its placement, checks the content and then shows it.
 * The banner and the interstitial end there; a rewarded video also reports back through
 * AdFinished, which calls the touch handler for the help chosen. Hint or Card therefore has to set
 * rewardType before the video ends.
 */
#include "help/PlumoAds.h"

#include <optional>

#include "moves/UserInput.h"
#include "platform/Engine.h"
#include "platform/Scene.h"

namespace klondike {
namespace {

constexpr int kRandomAdverts = 6;
constexpr int kRandomAdvertDraw = 1;

// The controller may start hidden (behind the consent panel, with the table), so the handler is
// looked for among hidden objects too.
UserInput* FindTouchHandler(const platform::Scene& scene) {
  for (const auto& object : scene.objects()) {
    // An object about to be destroyed would leave the controller with a handler that soon goes
    // away.
    if (object->IsMarkedForDestruction()) {
      continue;
    }
    if (auto* handler = object->GetComponent<UserInput>(); handler != nullptr) {
      return handler;
    }
  }
  return nullptr;
}

}  // namespace

PlumoAds::~PlumoAds() {
  // Only the registered controller clears the pointer, so the end of another one leaves the
  // registration alone.
  if (instance == this) {
    instance = nullptr;
  }
}

void PlumoAds::Awake() {
  ui = FindTouchHandler(scene());
  chance_ = engine().random().NewChanceGenerator();
  if (InstanceStillExists()) {
    scene().Destroy(*instance);
    return;
  }
  instance = this;
}

void PlumoAds::Start() {
  if (platform::Adverts* service = engine().adverts(); service != nullptr) {
    service->Initialize(gameID, false);
  }
}

// Each call starts a task of its own, so repeated calls before the placement is ready all stay
// waiting.
void PlumoAds::ShowBannerAd() { StartTask(ShowAdWhenReady(bannerID)); }

void PlumoAds::ShowInterstitial() { StartTask(ShowAdWhenReady(interstitialID)); }

void PlumoAds::ShowRewardedAd() {
  engine().log().Write(std::to_string(rewardType));
  StartTask(WaitForAd());
}

void PlumoAds::RandomlyLoadAd() {
  if (chance_.Range(0, kRandomAdverts) == kRandomAdvertDraw) {
    ShowRewardedAd();
  }
}

platform::Task PlumoAds::ShowAdWhenReady(std::string ID) { return ShowOnceReady(std::move(ID), OnFinish::Nothing); }

platform::Task PlumoAds::WaitForAd() { return ShowOnceReady(RewardedVideoID, OnFinish::GrantHelp); }

// Polls without end while the placement is not ready: the task goes with this controller.
platform::Task PlumoAds::ShowOnceReady(std::string ID, OnFinish onFinish) {
  // IsReady is also false without a service, so leaving this loop proves that the service exists
  // and may be dereferenced below.
  while (!IsReady(ID)) {
    co_await platform::Seconds(kReadyPollSeconds);
  }
  platform::Adverts& service = *engine().adverts();
  const std::optional<platform::PlacementContent> content = service.GetPlacementContent(ID);
  // Being ready does not guarantee an advert: missing or unshowable content ends the task with no
  // showing and no help.
  if (!content.has_value() || !content->IsShowableAdvert()) {
    co_return;
  }
  if (onFinish == OnFinish::Nothing) {
    service.Show(*content);
    co_return;
  }
  // The showing may outlast this controller (a restart reloads the scene), so the callback
  // finds it again.
  service.Show(*content, [&engine = engine(), controller = gameObject().id()](platform::ShowResult result) {
    const platform::GameObject* object = engine.scene().Find(controller);
    if (PlumoAds* ads = object != nullptr ? object->GetComponent<PlumoAds>() : nullptr; ads != nullptr) {
      ads->AdFinished(result);
    }
  });
}

void PlumoAds::AdFinished(platform::ShowResult result) {
  // A video that did not run to its end grants nothing and logs nothing.
  if (result != platform::ShowResult::Finished) {
    return;
  }
  // The choice is read when the video ends, so one changed during the showing decides the help.
  if (rewardType == kHintReward && ui != nullptr) {
    ui->ShowHint();
  }
  if (rewardType == kRevealReward && ui != nullptr) {
    ui->ShowACard();
  }
  engine().log().Write("VideoCompleted");
}

bool PlumoAds::IsReady(const std::string& placement) const {
  platform::Adverts* service = engine().adverts();
  return service != nullptr && service->IsReady(placement);
}

// The pointer may still be set while its controller is already destroyed, so both are checked.
bool PlumoAds::InstanceStillExists() { return instance != nullptr && !instance->IsDestroyed(); }

}  // namespace klondike
