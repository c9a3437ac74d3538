/*
 * Puts the advert objects into the scene and lists the game's placements for the local advert
 * service. The controller object comes first and carries the advert components; the help buttons
 * look PlumoAds up again at each press and so hold no pointer to it. The banner's object and the
 * service settings take the banner's place name from the same constant, so the two agree.
 */
#include "scene/AdvertsScene.h"

#include <functional>
#include <string>

#include "help/AdvertPlacements.h"
#include "help/AdvertSettings.h"
#include "help/HelpControl.h"
#include "help/PlumoAds.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "scene/TableLayout.h"
#include "scene/Widgets.h"

namespace klondike {
namespace {

using platform::GameObject;
using platform::Scene;

// Wide enough for "Reveal" at the size of the other bar controls' labels.
constexpr platform::Size kHelpButtonSize{2.4F, 1.2F};
// Centres 2.6 apart with buttons 2.4 wide leave a gap of 0.2: Hint spans -3.4 to -1.0 and Reveal
// starts at -0.8.
constexpr float kHintX = -2.2F;
constexpr float kRevealX = 0.4F;

// A help control chooses its help, then asks for the rewarded video that grants it.
void BuildHelpControl(Scene& scene, const std::string& name, const std::string& control, const std::string& label,
                      float x, std::function<void(PlumoAds&)> chooseHelp) {
  GameObject& object = scene.CreateObject(name, {x, layout::kBottomBarY, 0});
  platform::Button& button = AddButton(object, control, label, kHelpButtonSize);
  button.interactable = false;
  button.onClick = [&scene, chooseHelp = std::move(chooseHelp)] {
    // With no PlumoAds in the scene, a press does nothing.
    if (auto* ads = scene.FindComponent<PlumoAds>(); ads != nullptr) {
      chooseHelp(*ads);
      ads->ShowRewardedAd();
    }
  };
  object.AddComponent<HelpControl>();
}

}  // namespace

void BuildAdverts(Scene& scene, const UserInput* touchHandler) {
  GameObject& controller = scene.CreateObject("PlumoAds");
  controller.AddComponent<PlumoAds>();
  controller.AddComponent<AdvertPlacements>();
  scene.CreateObject(adverts::kBannerPlace, layout::kBannerCentre).SetActive(false);
  // Without a touch handler only the help buttons are left out; the controller and the hidden
  // banner place exist by now.
  if (touchHandler == nullptr) {
    return;
  }
  BuildHelpControl(scene, "HintButton", "hint", "Hint", kHintX, [](PlumoAds& ads) { ads.Hint(); });
  BuildHelpControl(scene, "RevealButton", "reveal", "Reveal", kRevealX, [](PlumoAds& ads) { ads.Card(); });
}

platform::LocalAdvertSettings AdvertServiceSettings(platform::AdvertAvailability availability) {
  platform::LocalAdvertSettings settings;
  settings.availability = availability;
  settings.placements = {{adverts::kBannerPlacement, platform::AdvertFormat::Banner},
                         {adverts::kInterstitialPlacement, platform::AdvertFormat::Interstitial},
                         {adverts::kRewardedVideoPlacement, platform::AdvertFormat::RewardedVideo}};
  settings.bannerPlace = adverts::kBannerPlace;
  settings.bannerSize = layout::kBannerSize;
  return settings;
}

}  // namespace klondike
