#pragma once

#include <deque>
#include <map>
#include <string>

#include "platform/Adverts.h"
#include "platform/GameObject.h"
#include "platform/RecentList.h"
#include "platform/Vector3.h"

namespace platform {

class Engine;

enum class AdvertAvailability { Ready, Offline };
enum class AdvertFormat { Banner, Interstitial, RewardedVideo };

struct LocalAdvertSettings {
  AdvertAvailability availability = AdvertAvailability::Ready;
  // The placements the service knows, by name; any other name is never ready and has nothing.
  std::map<std::string, AdvertFormat, std::less<>> placements;
  // The hidden object the scene keeps where the banner strip lies (the layout keeps that strip
  // free). The banner is drawn on it rather than on an object of its own: widgets are drawn in
  // the order their objects were made, and the scene makes this one before its panels, so that
  // an open panel covers the banner as it covers the table.
  std::string bannerPlace;
  Size bannerSize{1, 1};
};

// The game's own advert service: it needs no network and sends nothing anywhere. Its adverts
// are drawn in the scene as widgets and marked as adverts: the banner a strip, the interstitial
// and the rewarded video full-screen overlays that take every touch while they show. Ready
// placements become ready half a second of game time after the first initialisation; offline,
// never. Full-screen adverts asked for while one shows are shown one after the other. A scene
// reload takes the adverts on show with it: their showings end as failed.
class LocalAdverts : public Adverts {
 public:
  static constexpr double kReadyAfterSeconds = 0.5;
  static constexpr double kVideoSeconds = 5;
  static constexpr double kInterstitialSeconds = 3;
  static constexpr std::size_t kKeptShowings = 200;

  LocalAdverts(Engine& engine, LocalAdvertSettings settings);

  void Initialize(const std::string& gameId, bool testMode) override;
  [[nodiscard]] bool IsReady(const std::string& placement) override;
  [[nodiscard]] std::optional<PlacementContent> GetPlacementContent(const std::string& placement) override;
  void Show(const PlacementContent& content) override;
  void Show(const PlacementContent& content, std::function<void(ShowResult)> onFinish) override;
  [[nodiscard]] AdvertReport Report() const override;

  // The full-screen advert on show ends with this outcome (its controls call this).
  void EndShowing(ShowResult result);

 private:
  struct Showing {
    PlacementContent content;
    AdvertFormat format = AdvertFormat::Interstitial;
    std::function<void(ShowResult)> onFinish;
    ObjectId overlay = kNoObject;
  };

  [[nodiscard]] const AdvertFormat* FormatOf(const std::string& placement) const;
  void PlaceBanner(const std::string& placement);
  void DisplayFirstWaiting();
  [[nodiscard]] ObjectId BuildOverlay(bool rewarded);
  // Ends, as failed, the showings whose scene has been replaced.
  void ForgetShowingsOfReplacedScene();
  [[nodiscard]] bool IsOverlayOnShow() const;

  Engine* engine_;
  LocalAdvertSettings settings_;
  bool initialised_ = false;
  double initialisedAt_ = 0;
  std::string gameId_;
  bool testMode_ = false;
  std::deque<Showing> showings_;
  ObjectId banner_ = kNoObject;
  RecentList shown_{kKeptShowings};
};

}  // namespace platform
