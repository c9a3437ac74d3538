#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>

namespace platform {

// How a showing ended, as the advert service reports it.
enum class ShowResult { Failed, Skipped, Finished };

// What the service holds for a placement. Only an advert that can be shown is ever shown.
struct PlacementContent {
  enum class Kind { ShowableAdvert, Other };

  std::string placement;
  Kind kind = Kind::Other;

  [[nodiscard]] bool IsShowableAdvert() const { return kind == Kind::ShowableAdvert; }
};

// What the service has done so far, for the state dump.
struct AdvertReport {
  bool initialised = false;
  std::string gameId;
  bool testMode = false;
  // The placement of the full-screen advert on show, if any.
  std::optional<std::string> showing;
  bool bannerShown = false;
  // The placements whose showings have begun, oldest first (the latest ones).
  std::deque<std::string> shown;
  std::size_t shownDropped = 0;
};

// The advertising service as the game sees it. Every call and every finish callback happens on
// the game's main thread, from the frame loop.
class Adverts {
 public:
  Adverts() = default;
  Adverts(const Adverts&) = delete;
  Adverts& operator=(const Adverts&) = delete;
  virtual ~Adverts() = default;

  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  [[nodiscard]] virtual bool IsReady(const std::string& placement) = 0;
  // None when the placement has nothing to show.
  [[nodiscard]] virtual std::optional<PlacementContent> GetPlacementContent(const std::string& placement) = 0;
  virtual void Show(const PlacementContent& content) = 0;
  // The callback is called once, when the showing ends.
  virtual void Show(const PlacementContent& content, std::function<void(ShowResult)> onFinish) = 0;

  [[nodiscard]] virtual AdvertReport Report() const = 0;
};

}  // namespace platform
