#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Vector3.h"

namespace klondike {

enum class ScreenShape { Portrait, Landscape };

// What the camera shows of the world on a screen of some size, and how the controls go round it.
struct ScreenView {
  ScreenShape shape = ScreenShape::Portrait;
  platform::Vector3 centre;
  platform::Size size;
};

// The table is laid out for a tall screen. On a screen where its cards come out larger so, the
// view is the table alone from its top row down to the winnable label under its longest column,
// as high as the screen,
// with a strip on each side for the bars' controls; the view then has the screen's own shape, so
// that no margin is left over.
[[nodiscard]] ScreenView ScreenViewFor(platform::Size screenPixels);

struct PanelParts;

// Fits the scene to the screen's shape whenever the screen changes (a window resized, a phone
// turned). The cards and piles keep their places in the world; on a landscape screen the bars'
// controls and the banner move into the side strips, the menu and the score panel show their
// rows in two columns, and each panel is centred in the view and made smaller where it is larger
// than the room between the strips' controls.
class ScreenLayout : public platform::ComponentOf<ScreenLayout> {
 public:
  void Update() override;

 private:
  struct Placement {
    platform::ObjectId object = platform::kNoObject;
    platform::Vector3 position;
    platform::Vector3 scale;
  };
  struct CardSize {
    platform::ObjectId object = platform::kNoObject;
    platform::Size size;
  };
  struct PanelCard {
    platform::Vector3 centre;
    platform::Size size;
  };

  void RememberTallScreenPlaces();
  void RememberSelfAndDescendants(const platform::GameObject& object);
  [[nodiscard]] const Placement* TallScreenPlaceOf(const platform::GameObject& object) const;
  void PutBackTallScreenPlaces() const;
  void PlaceForWideScreen(const ScreenView& view) const;
  [[nodiscard]] float ScaleToFitStrip(const char* name, float stripWidth) const;
  void PlaceInStrip(const char* name, platform::Vector3 place, float scale) const;
  void FitPanel(const PanelParts& parts, platform::Vector3 centre, platform::Size room) const;
  [[nodiscard]] PanelCard SplitIntoTwoColumns(const PanelParts& parts, PanelCard card,
                                              std::vector<Placement>& places) const;
  static void ResizeCard(platform::GameObject& card, platform::Size size);

  platform::Size arrangedFor_;
  // Each moved object's place on a tall screen, every parent before its children.
  std::vector<Placement> tallScreenPlaces_;
  // The panels' cards, whose size a wide screen may change.
  std::vector<CardSize> tallScreenCards_;
};

}  // namespace klondike
