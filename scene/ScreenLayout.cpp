#include "scene/ScreenLayout.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

#include "help/AdvertSettings.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "scene/TableLayout.h"

namespace klondike {

struct PanelParts {
  const char* panel;
  // The rounded card that holds the panel's controls: the panel itself or a child of it.
  const char* card;
  // A panel too tall for a wide screen shows its rows in two columns: the rows from this one
  // down go right of the others, this one level with `levelWith`. None for a panel that fits.
  const char* secondColumnHead = nullptr;
  const char* levelWith = nullptr;
  // The panel's title stays in the middle above both columns, its close control in the corner.
  const char* title = nullptr;
  const char* close = nullptr;
};

namespace {

using platform::GameObject;
using platform::Size;
using platform::Vector3;

// A wide screen gives a world unit fewer pixels than a tall one of the same size, and its strips
// have room to spare: their controls are drawn larger, so that a finger still finds them.
constexpr float kStripControlScale = 1.3F;
constexpr float kStripMargin = 0.4F;
constexpr float kStripRowStep = 2.0F;
constexpr float kPanelMargin = 0.4F;

// The objects a wide screen moves, as they are laid out for a tall one.
constexpr std::array<const char*, 7> kStripObjects{"menuButton", "UndoButton",         "HintButton",
                                                   "RevealButton", "clock", "autoCompleteButton",
                                                   adverts::kBannerPlace};

constexpr std::array<PanelParts, 9> kPanels{{
    {"menuPanel", "menuPanel", "lossButton", "restartButton", "menuPanelTitle", "menuPanelClose"},
    {"scorePanel", "scorePanelCard", "statisticsTitle", "scorePanelTitle", nullptr, "scorePanelClose"},
    {"policyPanel", "policyPanelCard"},
    {"rateAppPanel", "rateAppPanelCard"},
    {"lossPanel", "lossPanelCard"},
    {"resetStatisticsPanel", "resetStatisticsPanelCard"},
    {"abandonPanel", "abandonPanelCard"},
    {"winPanel", "winCard"},
    {"agreementPanel", "agreementPanel"},
}};

// How far the second column stands right of the first: a row's width and the gap between them.
constexpr float kColumnStep = 9.0F;
// Rows on the head's level, give or take this, go with it.
constexpr float kSameRow = 0.01F;

// The scale, at most `largest`, at which a control this wide fits in a strip this wide.
float ScaleToFit(float stripWidth, float width, float largest) {
  return width > 0 ? std::min(largest, (stripWidth - 2 * kStripMargin) / width) : largest;
}

// The rectangle a widget of the object fills; none for an object without one.
Size SizeOf(const GameObject& object) {
  if (const auto* button = object.GetComponent<platform::Button>(); button != nullptr) {
    return button->size;
  }
  if (const auto* image = object.GetComponent<platform::Image>(); image != nullptr) {
    return image->size;
  }
  if (const auto* text = object.GetComponent<platform::Text>(); text != nullptr) {
    return text->size;
  }
  return {};
}

platform::ObjectId IdOf(const platform::Scene& scene, const char* name) {
  const GameObject* object = name != nullptr ? scene.FindEvenIfHidden(name) : nullptr;
  return object != nullptr ? object->id() : platform::kNoObject;
}

}  // namespace

ScreenView ScreenViewFor(Size screenPixels) {
  const ScreenView tall{ScreenShape::Portrait, layout::kCameraCentre, layout::kVisibleWorld};
  if (screenPixels.width <= 0 || screenPixels.height <= 0) {
    return tall;
  }
  const float tableHeight = layout::kTableTop - layout::kTableBottom;
  const float narrowestWidth = layout::kVisibleWorld.width + 2 * layout::kNarrowestSideStrip;
  const float tallPixelsPerUnit =
      std::min(screenPixels.width / layout::kVisibleWorld.width, screenPixels.height / layout::kVisibleWorld.height);
  const float widePixelsPerUnit = std::min(screenPixels.width / narrowestWidth, screenPixels.height / tableHeight);
  if (widePixelsPerUnit <= tallPixelsPerUnit) {
    return tall;
  }
  const float aspect = screenPixels.width / screenPixels.height;
  const Size size = aspect * tableHeight >= narrowestWidth ? Size{aspect * tableHeight, tableHeight}
                                                           : Size{narrowestWidth, narrowestWidth / aspect};
  return {ScreenShape::Landscape,
          {layout::kCameraCentre.x, (layout::kTableTop + layout::kTableBottom) / 2, layout::kCameraCentre.z},
          size};
}

void ScreenLayout::Update() {
  platform::Camera& camera = engine().camera();
  const Size screen{camera.screenWidth(), camera.screenHeight()};
  if (screen == arrangedFor_) {
    return;
  }
  if (tallScreenPlaces_.empty()) {
    RememberTallScreenPlaces();
  }
  arrangedFor_ = screen;
  const ScreenView view = ScreenViewFor(screen);
  camera.SetView(view.centre, view.size);
  PutBackTallScreenPlaces();
  if (view.shape == ScreenShape::Landscape) {
    PlaceForWideScreen(view);
  }
}

void ScreenLayout::RememberTallScreenPlaces() {
  for (const char* name : kStripObjects) {
    if (const GameObject* object = scene().FindEvenIfHidden(name); object != nullptr) {
      tallScreenPlaces_.push_back({object->id(), object->position(), object->localScale()});
    }
  }
  for (const PanelParts& parts : kPanels) {
    if (const GameObject* panel = scene().FindEvenIfHidden(parts.panel); panel != nullptr) {
      RememberSelfAndDescendants(*panel);
    }
    if (const GameObject* card = scene().FindEvenIfHidden(parts.card); card != nullptr) {
      tallScreenCards_.push_back({card->id(), SizeOf(*card)});
    }
  }
}

void ScreenLayout::RememberSelfAndDescendants(const GameObject& object) {
  tallScreenPlaces_.push_back({object.id(), object.position(), object.localScale()});
  for (const GameObject* child : object.children()) {
    RememberSelfAndDescendants(*child);
  }
}

const ScreenLayout::Placement* ScreenLayout::TallScreenPlaceOf(const GameObject& object) const {
  const auto found = std::find_if(tallScreenPlaces_.begin(), tallScreenPlaces_.end(),
                                  [&object](const Placement& place) { return place.object == object.id(); });
  return found != tallScreenPlaces_.end() ? &*found : nullptr;
}

// Parents come first, so that each child lands on its own place after its parent has carried it.
void ScreenLayout::PutBackTallScreenPlaces() const {
  for (const Placement& place : tallScreenPlaces_) {
    if (GameObject* object = scene().Find(place.object); object != nullptr) {
      object->SetPosition(place.position);
      object->SetLocalScale(place.scale);
    }
  }
  for (const CardSize& card : tallScreenCards_) {
    if (GameObject* object = scene().Find(card.object); object != nullptr) {
      ResizeCard(*object, card.size);
    }
  }
}

void ScreenLayout::PlaceForWideScreen(const ScreenView& view) const {
  const float strip = (view.size.width - layout::kVisibleWorld.width) / 2;
  const float left = view.centre.x - view.size.width / 2;
  const float rightX = (layout::kVisibleWorld.width + strip) / 2;
  const float top = view.centre.y + view.size.height / 2;
  const float bottom = view.centre.y - view.size.height / 2;
  const float firstRowY = top - kStripMargin - kStripRowStep / 2;
  const float lastRowY = bottom + kStripMargin + kStripRowStep / 2;
  // The menu keeps the top left corner it has on a tall screen, with the clock beside it; the
  // thumb's controls stand at the foot of the left edge, auto-complete at the foot of the right
  // one, the banner at its head. The strips' middles stay empty for the menu to stand over.
  float leftColumnWidth = 0;
  for (const auto& [name, y] : {std::pair{"menuButton", firstRowY}, std::pair{"UndoButton", lastRowY},
                                std::pair{"HintButton", lastRowY + kStripRowStep},
                                std::pair{"RevealButton", lastRowY + 2 * kStripRowStep}}) {
    if (const GameObject* object = scene().FindEvenIfHidden(name); object != nullptr) {
      const float width = SizeOf(*object).width * kStripControlScale;
      PlaceInStrip(name, {left + kStripMargin + width / 2, y, 0}, kStripControlScale);
      leftColumnWidth = std::max(leftColumnWidth, width);
    }
  }
  if (const GameObject* menu = scene().FindEvenIfHidden("menuButton"); menu != nullptr) {
    const float clockLeft = left + kStripMargin + SizeOf(*menu).width * kStripControlScale;
    const float clockRoom = left + strip - clockLeft;
    PlaceInStrip("clock", {clockLeft + clockRoom / 2, firstRowY, 0}, ScaleToFitStrip("clock", clockRoom));
  }
  PlaceInStrip("autoCompleteButton", {rightX, lastRowY, 0}, ScaleToFitStrip("autoCompleteButton", strip));
  // The banner's strip is given to the advert service when it is placed; an advert is not enlarged.
  PlaceInStrip(adverts::kBannerPlace, {rightX, firstRowY, 0}, ScaleToFit(strip, layout::kBannerSize.width, 1));
  // A panel leaves the left edge's controls clear, as it leaves the bars clear on a tall screen,
  // and stays in the middle.
  const float sideRoom = 2 * kStripMargin + leftColumnWidth;
  const Size panelRoom{view.size.width - 2 * sideRoom, view.size.height - 2 * kPanelMargin};
  for (const PanelParts& parts : kPanels) {
    FitPanel(parts, view.centre, panelRoom);
  }
}

float ScreenLayout::ScaleToFitStrip(const char* name, float stripWidth) const {
  const GameObject* object = scene().FindEvenIfHidden(name);
  return ScaleToFit(stripWidth, object != nullptr ? SizeOf(*object).width : 0, kStripControlScale);
}

void ScreenLayout::PlaceInStrip(const char* name, Vector3 place, float scale) const {
  if (GameObject* object = scene().FindEvenIfHidden(name); object != nullptr) {
    object->SetPosition({place.x, place.y, object->position().z});
    object->SetLocalScale({scale, scale, 1});
  }
}

// The panel's card goes to the middle of the view, the panel scaled about it where it is larger
// than the room it has.
void ScreenLayout::FitPanel(const PanelParts& parts, Vector3 centre, Size room) const {
  GameObject* panel = scene().FindEvenIfHidden(parts.panel);
  GameObject* card = scene().FindEvenIfHidden(parts.card);
  const Placement* cardPlace = card != nullptr ? TallScreenPlaceOf(*card) : nullptr;
  if (panel == nullptr || cardPlace == nullptr) {
    return;
  }
  std::vector<Placement> places;
  std::copy_if(tallScreenPlaces_.begin(), tallScreenPlaces_.end(), std::back_inserter(places),
               [this, panel](const Placement& place) {
                 const GameObject* object = scene().Find(place.object);
                 return object != nullptr && (object == panel || object->IsDescendantOf(*panel));
               });
  PanelCard shape{cardPlace->position, SizeOf(*card)};
  if (parts.secondColumnHead != nullptr) {
    shape = SplitIntoTwoColumns(parts, shape, places);
    ResizeCard(*card, shape.size);
  }
  const float scale = std::min({1.0F, room.width / shape.size.width, room.height / shape.size.height});
  for (const Placement& place : places) {
    if (GameObject* object = scene().Find(place.object); object != nullptr) {
      const Vector3 offset = (place.position - shape.centre) * scale;
      object->SetPosition({centre.x + offset.x, centre.y + offset.y, place.position.z});
    }
  }
  panel->SetLocalScale({scale, scale, 1});
}

// The rows from the second column's head down move right and up beside the others; the card
// widens to hold both and ends below the lower column.
ScreenLayout::PanelCard ScreenLayout::SplitIntoTwoColumns(const PanelParts& parts, PanelCard card,
                                                          std::vector<Placement>& places) const {
  const platform::ObjectId head = IdOf(scene(), parts.secondColumnHead);
  const platform::ObjectId level = IdOf(scene(), parts.levelWith);
  const auto placeOf = [&places](platform::ObjectId object) {
    return std::find_if(places.begin(), places.end(), [object](const Placement& place) { return place.object == object; });
  };
  if (placeOf(head) == places.end() || placeOf(level) == places.end()) {
    return card;
  }
  const float headY = placeOf(head)->position.y;
  const float lift = placeOf(level)->position.y - headY;
  const float top = card.centre.y + card.size.height / 2;
  const platform::ObjectId panel = places.front().object;
  const platform::ObjectId cardObject = IdOf(scene(), parts.card);
  const platform::ObjectId title = IdOf(scene(), parts.title);
  const platform::ObjectId close = IdOf(scene(), parts.close);
  float bottom = top;
  for (Placement& place : places) {
    if (place.object == panel || place.object == cardObject || place.object == title) {
      continue;
    }
    if (place.object == close) {
      place.position.x += kColumnStep / 2;
      continue;
    }
    const bool secondColumn = place.position.y <= headY + kSameRow;
    place.position.x += secondColumn ? kColumnStep / 2 : -kColumnStep / 2;
    place.position.y += secondColumn ? lift : 0;
    if (const GameObject* object = scene().Find(place.object); object != nullptr) {
      bottom = std::min(bottom, place.position.y - SizeOf(*object).height / 2);
    }
  }
  bottom -= 2 * kPanelMargin;
  const PanelCard split{{card.centre.x, (top + bottom) / 2, card.centre.z},
                        {card.size.width + kColumnStep, top - bottom}};
  if (const auto found = placeOf(cardObject); found != places.end()) {
    found->position.y = split.centre.y;
  }
  return split;
}

void ScreenLayout::ResizeCard(GameObject& card, Size size) {
  if (auto* background = card.GetComponent<platform::Image>(); background != nullptr) {
    background->size = size;
  }
  if (auto* button = card.GetComponent<platform::Button>(); button != nullptr) {
    button->size = size;
  }
}

}  // namespace klondike
