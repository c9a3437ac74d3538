/*
 * Stands in for an advert service with adverts built from scene objects. Initialize must come
 * before Show, which otherwise reports Failed. A banner is placed at once; a full-screen advert
 * joins the queue showings_, whose front alone has an overlay. The overlay's controls call
 * EndShowing, which removes it, reports the result and displays the next in the queue. Overlays
 * belong to the scene, so the queue holds their ids and looks them up again, and showings whose
 * overlay went with its scene are reported as failed.
 */
#include "platform/LocalAdverts.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Engine.h"
#include "platform/Widgets.h"

namespace platform {
namespace {

constexpr Color kBackdrop{0.05F, 0.06F, 0.09F, 0.94F};
constexpr Color kAdvertColour{0.99F, 0.93F, 0.62F, 1};
constexpr Color kInk{0.12F, 0.12F, 0.16F, 1};
constexpr Color kLightInk{0.95F, 0.95F, 0.92F, 1};
constexpr Color kControlColour{0.8F, 0.3F, 0.18F, 1};
constexpr Size kControlSize{5.6F, 1.3F};
constexpr Size kLineSize{11, 1};
// The backdrop and its touch blocker reach past the shown world into the screen's margins.
constexpr float kBeyondTheScreen = 3;

// Returns the label so that a caller can replace the kLineSize it starts with, as AddControl does
// to fit the text to its control.
Text& AddLabel(GameObject& object, const std::string& text, float fontSize, Color colour) {
  auto& label = object.AddComponent<Text>();
  label.text = text;
  label.font.Edit()->size = fontSize;
  label.font.Edit()->bold = true;
  label.size = kLineSize;
  label.color = colour;
  return label;
}

// `above` is counted in world units from the overlay's centre, so -4 lies below it.
GameObject& AddPart(GameObject& overlay, const std::string& name, float above) {
  const Vector3 centre = overlay.position();
  return overlay.scene().CreateObject(name, {centre.x, centre.y + above, centre.z}, &overlay);
}

Button& AddControl(GameObject& overlay, const std::string& name, const std::string& control, const std::string& label,
                   float above) {
  GameObject& object = AddPart(overlay, name, above);
  auto& background = object.AddComponent<Image>();
  background.color = kControlColour;
  background.size = kControlSize;
  AddLabel(object, label, kControlSize.height * 0.42F, kLightInk).size = kControlSize;
  auto& button = object.AddComponent<Button>();
  button.control = control;
  button.size = kControlSize;
  return button;
}

[[nodiscard]] std::string WholeSecondsLeft(double seconds) {
  // Rounded up, so the last fraction of a second still reads 1 and the count does not show 0 while
  // time is left.
  return std::to_string(static_cast<int>(std::ceil(seconds)));
}

// Counts down on a full-screen advert, then offers its close control: the rewarded video's
// appears at the end, in place of its skip control; the interstitial's can be pressed then.
class AdvertCountdown : public ComponentOf<AdvertCountdown> {
 public:
  void Update() override {
    const double left = endsAt - engine().clock().time();
    Text* text = TextOn(countdown);
    Button* close = ButtonOn(closeControl);
    // The parts are known by id and looked up on each update; once one is gone there is nothing
    // left to count on.
    if (text == nullptr || close == nullptr) {
      return;
    }
    if (left > 0) {
      text->text = (rewarded ? "Reward in " : "Close in ") + WholeSecondsLeft(left);
      return;
    }
    text->text = rewarded ? "Reward earned" : "";
    // An interstitial's close control is already visible and needs only this; a rewarded video's
    // is hidden and needs the next line. Both run again on each later frame and change nothing
    // more.
    close->interactable = true;
    close->gameObject().SetActive(true);
    scene().SetActive(skipControl, false);
  }

  bool rewarded = false;
  // A time on the engine's frame clock, in seconds, not a length.
  double endsAt = 0;
  ObjectId countdown = kNoObject;
  ObjectId skipControl = kNoObject;
  ObjectId closeControl = kNoObject;

 private:
  [[nodiscard]] Text* TextOn(ObjectId object) const {
    const GameObject* found = scene().Find(object);
    return found != nullptr ? found->GetComponent<Text>() : nullptr;
  }
  [[nodiscard]] Button* ButtonOn(ObjectId object) const {
    const GameObject* found = scene().Find(object);
    return found != nullptr ? found->GetComponent<Button>() : nullptr;
  }
};

}  // namespace

LocalAdverts::LocalAdverts(Engine& engine, LocalAdvertSettings settings)
    : engine_(&engine), settings_(std::move(settings)) {}

// A real service initialises once per process; a later call (a new scene's) changes nothing.
void LocalAdverts::Initialize(const std::string& gameId, bool testMode) {
  // Comes before the early return, so that a new scene's call also clears what the old scene left
  // in the queue.
  ForgetShowingsOfReplacedScene();
  if (initialised_) {
    return;
  }
  initialised_ = true;
  // IsReady counts its waiting time from here, and repeated calls do not start it again.
  initialisedAt_ = engine_->clock().time();
  gameId_ = gameId;
  testMode_ = testMode;
}

bool LocalAdverts::IsReady(const std::string& placement) {
  return initialised_ && settings_.availability == AdvertAvailability::Ready && FormatOf(placement) != nullptr &&
         engine_->clock().time() >= initialisedAt_ + kReadyAfterSeconds;
}

std::optional<PlacementContent> LocalAdverts::GetPlacementContent(const std::string& placement) {
  if (!IsReady(placement)) {
    return std::nullopt;
  }
  return PlacementContent{placement, PlacementContent::Kind::ShowableAdvert};
}

void LocalAdverts::Show(const PlacementContent& content) { Show(content, nullptr); }

void LocalAdverts::Show(const PlacementContent& content, std::function<void(ShowResult)> onFinish) {
  // A front showing whose overlay is gone would otherwise block the queue, since
  // DisplayFirstWaiting takes it for one on display.
  ForgetShowingsOfReplacedScene();
  const AdvertFormat* format = FormatOf(content.placement);
  if (format == nullptr || !content.IsShowableAdvert() || !initialised_) {
    if (onFinish) {
      onFinish(ShowResult::Failed);
    }
    return;
  }
  // A banner does not wait in the queue, so it can be placed while a full-screen advert is up.
  if (*format == AdvertFormat::Banner) {
    PlaceBanner(content.placement);
    if (onFinish) {
      onFinish(ShowResult::Finished);
    }
    return;
  }
  // kNoObject marks the showing as waiting. With another advert on display it stays so until
  // EndShowing reaches it.
  showings_.push_back({content, *format, std::move(onFinish), kNoObject});
  DisplayFirstWaiting();
}

void LocalAdverts::EndShowing(ShowResult result) {
  // Past this check the queue is known to have a front.
  if (!IsOverlayOnShow()) {
    return;
  }
  // Taken out of the queue before its callback runs, because the callback may call Show. Such a
  // new advert may be displayed at once, and the last call below then finds it on display and does
  // nothing.
  Showing ended = std::move(showings_.front());
  showings_.pop_front();
  if (GameObject* overlay = engine_->scene().Find(ended.overlay); overlay != nullptr) {
    engine_->scene().Destroy(*overlay);
  }
  if (ended.onFinish) {
    ended.onFinish(result);
  }
  DisplayFirstWaiting();
}

AdvertReport LocalAdverts::Report() const {
  // Built from the present state on each call; the banner and the overlay count as shown only
  // while the current scene still holds them.
  AdvertReport report;
  report.initialised = initialised_;
  report.gameId = gameId_;
  report.testMode = testMode_;
  if (IsOverlayOnShow()) {
    report.showing = showings_.front().content.placement;
  }
  report.bannerShown = engine_->scene().Find(banner_) != nullptr;
  report.shown = shown_.entries();
  report.shownDropped = shown_.dropped();
  return report;
}

// The pointer leads into settings_.placements and is null for a placement the settings do not
// name.
const AdvertFormat* LocalAdverts::FormatOf(const std::string& placement) const {
  const auto found = settings_.placements.find(placement);
  return found != settings_.placements.end() ? &found->second : nullptr;
}

void LocalAdverts::PlaceBanner(const std::string& placement) {
  Scene& scene = engine_->scene();
  GameObject* place = scene.FindEvenIfHidden(settings_.bannerPlace);
  // With the banner already standing, a second one would add another strip and label to the same
  // object.
  if (scene.Find(banner_) != nullptr || place == nullptr) {
    return;
  }
  GameObject& banner = *place;
  banner.SetActive(true);
  auto& strip = banner.AddComponent<Image>();
  strip.color = kAdvertColour;
  strip.size = settings_.bannerSize;
  AddLabel(banner, "ADVERT  Klondike Patience, the game's own", 0.42F, kInk).size = settings_.bannerSize;
  banner_ = banner.id();
  shown_.Add(placement);
}

void LocalAdverts::DisplayFirstWaiting() {
  if (showings_.empty() || showings_.front().overlay != kNoObject) {
    return;
  }
  Showing& showing = showings_.front();
  // The id is stored at once, which is what keeps a later Show from building a second overlay for
  // this showing.
  showing.overlay = BuildOverlay(showing.format == AdvertFormat::RewardedVideo);
  shown_.Add(showing.content.placement);
}

// A full-screen advert: a backdrop that takes every touch, the advert marked as one, its
// countdown and its controls. `ad-fail` has no look and no place: only a script reaches it, to
// stand for a showing that fails.
ObjectId LocalAdverts::BuildOverlay(bool rewarded) {
  const double seconds = rewarded ? kVideoSeconds : kInterstitialSeconds;
  // Laid out on the view the screen shows now, whatever its shape; the backdrop reaches far enough
  // beyond it to cover the screen after a turn.
  const Camera& camera = engine_->camera();
  const Size screen = camera.visibleWorld();
  GameObject& overlay = engine_->scene().CreateObject("advert", {camera.centre().x, camera.centre().y, 0});
  // A square of three times the longer side: a view of 11 by 20 gets a backdrop of 60 by 60, so
  // swapping width and height leaves it covered.
  const float side = std::max(screen.width, screen.height) * kBeyondTheScreen;
  const Size covered{side, side};
  auto& backdrop = overlay.AddComponent<Image>();
  backdrop.color = kBackdrop;
  backdrop.size = covered;
  overlay.AddComponent<Button>().size = covered;

  const float top = screen.height / 2;
  AddLabel(AddPart(overlay, "advertMark", top - 1.2F), "ADVERT", 0.55F, kLightInk);
  GameObject& content = AddPart(overlay, "advertContent", 2.5F);
  auto& picture = content.AddComponent<Image>();
  picture.color = kAdvertColour;
  picture.size = {10, 6};
  AddLabel(content, rewarded ? "Watch to earn your help" : "Klondike Patience", 0.7F, kInk);
  AddLabel(AddPart(overlay, "advertNote", 0.6F), "A local advert: nothing is loaded or sent", 0.4F, kInk);
  GameObject& countdown = AddPart(overlay, "advertCountdown", -1.5F);
  // Worded as AdvertCountdown words it, so the text is right even before the first update.
  AddLabel(countdown, (rewarded ? "Reward in " : "Close in ") + WholeSecondsLeft(seconds), 0.6F, kLightInk);

  auto& timing = overlay.AddComponent<AdvertCountdown>();
  timing.rewarded = rewarded;
  timing.endsAt = engine_->clock().time() + seconds;
  timing.countdown = countdown.id();
  Button& close = AddControl(overlay, "advertClose", "ad-finish", "Close", -4.0F);
  // The handlers keep `this`, so the service must outlive the overlays it has built.
  close.onClick = [this] { EndShowing(ShowResult::Finished); };
  timing.closeControl = close.gameObject().id();
  if (rewarded) {
    // Close and skip lie on the same spot, so only one of them is active at a time.
    close.gameObject().SetActive(false);
    Button& skip = AddControl(overlay, "advertSkip", "ad-skip", "Skip, no reward", -4.0F);
    skip.onClick = [this] { EndShowing(ShowResult::Skipped); };
    timing.skipControl = skip.gameObject().id();
  } else {
    close.interactable = false;
  }
  auto& fault = AddPart(overlay, "advertFault", 0).AddComponent<Button>();
  fault.control = "ad-fail";
  fault.size = {0, 0};
  fault.onClick = [this] { EndShowing(ShowResult::Failed); };
  return overlay.id();
}

void LocalAdverts::ForgetShowingsOfReplacedScene() {
  // An empty queue, a front still waiting and an overlay still in the scene all leave nothing to
  // forget. Otherwise the whole queue goes, the waiting showings too.
  if (showings_.empty() || showings_.front().overlay == kNoObject || IsOverlayOnShow()) {
    return;
  }
  // The queue is emptied first, since a callback may call Show and add to showings_ during the
  // loop.
  std::deque<Showing> forgotten = std::exchange(showings_, {});
  for (Showing& showing : forgotten) {
    if (showing.onFinish) {
      showing.onFinish(ShowResult::Failed);
    }
  }
}

bool LocalAdverts::IsOverlayOnShow() const {
  // The id alone is not enough: it stays set after its scene has been replaced, and only the
  // lookup tells that the overlay is gone.
  return !showings_.empty() && showings_.front().overlay != kNoObject &&
         engine_->scene().Find(showings_.front().overlay) != nullptr;
}

}  // namespace platform
