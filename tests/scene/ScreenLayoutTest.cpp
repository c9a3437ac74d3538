/*
 * Runs whole games on windows of several shapes and checks, in screen pixels, where controls,
 * panels, backdrops and adverts end up. LaidOutGame owns a game, gives it a window size, runs the
 * first frames and then turns world positions and sizes into named rectangles, which Inside and
 * Overlap compare. A rectangle is a copy of one moment, so the tests measure after the presses and
 * frames that change the layout. The parameterised suites repeat one check over a table of
 * screens, or over panels combined with screens, and a separate test compares object shapes after
 * the window turns while the menu is open.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "help/AdvertSettings.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "scene/ScreenLayout.h"
#include "scene/TableLayout.h"
#include "tests/support/TableGame.h"

namespace klondike {
namespace {

using platform::GameObject;

// A finger needs about this many points to hit a control; a phone-sized window's pixel is taken
// for a point.
constexpr float kSmallestTouchPixels = 44;

// The name also becomes part of a test's name, so the names within one table have to differ.
struct Screen {
  const char* name;
  float width;
  float height;
};

// The shapes run from less than half as wide as tall (1170 by 2532) to more than twice as wide as
// tall (2532 by 1170), with a square between them.
constexpr Screen kScreens[] = {
    {"phone upright", 540, 960},    {"phone on its side", 960, 540}, {"tall phone upright", 1170, 2532},
    {"tall phone on its side", 2532, 1170}, {"tablet on its side", 1024, 768}, {"square window", 800, 800},
};

// A rectangle on the screen, in pixels.
struct Rectangle {
  // Serves failure messages; the comparisons below ignore it.
  std::string name;
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;

  [[nodiscard]] float Width() const { return right - left; }
  // Positive for a proper rectangle because screen y grows downward: the screen itself has top 0
  // and bottom equal to its height.
  [[nodiscard]] float Height() const { return bottom - top; }
};

// Converting world units to pixels leaves fractions, so edges that should meet may miss by a
// little. With half a pixel of slack, a left edge at 100 and a neighbour's right edge at 100.4 do
// not count as overlapping.
constexpr float kPixelSlack = 0.5F;

constexpr const char* kTableControls[] = {"menuButton",   "clock",        "UndoButton",
                                          "HintButton",   "RevealButton", "autoCompleteButton"};

// The rectangles must share more than the slack both across and down, so two that merely touch
// along an edge are apart.
bool Overlap(const Rectangle& a, const Rectangle& b) {
  return a.left + kPixelSlack < b.right && b.left + kPixelSlack < a.right && a.top + kPixelSlack < b.bottom &&
         b.top + kPixelSlack < a.bottom;
}

// The slack works the other way here: it forgives an inner edge that sticks out by up to half a
// pixel, such as a left edge at -0.4 on a screen starting at 0.
bool Inside(const Rectangle& inner, const Rectangle& outer) {
  return inner.left + kPixelSlack >= outer.left && inner.right <= outer.right + kPixelSlack &&
         inner.top + kPixelSlack >= outer.top && inner.bottom <= outer.bottom + kPixelSlack;
}

// Defined in the same namespace as Rectangle so that GoogleTest's message streaming finds it by
// argument-dependent lookup.
std::ostream& operator<<(std::ostream& stream, const Rectangle& rectangle) {
  return stream << rectangle.name << " [" << rectangle.left << ", " << rectangle.top << " - " << rectangle.right
                << ", " << rectangle.bottom << "]";
}

class LaidOutGame {
 public:
  explicit LaidOutGame(const Screen& screen, GameSetup setup = {}) : game_(setup) {
    // The size is set before the frames below, so they already run with this screen.
    game_.engine().camera().SetScreenSize(screen.width, screen.height);
    // Behind the consent panel nothing is dealt.
    if (setup.consent == Consent::Saved) {
      game_.FinishDeal();
    } else {
      game_.RunFrames(2);
    }
  }

  [[nodiscard]] TableGame& game() { return game_; }

  [[nodiscard]] Rectangle ScreenRectangle() const {
    return {"screen", 0, 0, game_.engine().camera().screenWidth(), game_.engine().camera().screenHeight()};
  }

  // Where a world rectangle shows on the screen.
  [[nodiscard]] Rectangle OnScreen(const std::string& name, platform::Vector3 centre, platform::Size size) const {
    const platform::Camera& camera = game_.engine().camera();
    // World y grows upward and screen y downward, so the top edge adds half the height and the
    // bottom edge subtracts it. A 2 by 3 rectangle centred on (1, 1) has the world corners (0,
    // 2.5) and (2, -0.5).
    const platform::ScreenPoint topLeft =
        camera.WorldToScreenPoint({centre.x - size.width / 2, centre.y + size.height / 2, 0});
    const platform::ScreenPoint bottomRight =
        camera.WorldToScreenPoint({centre.x + size.width / 2, centre.y - size.height / 2, 0});
    return {name, topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
  }

  // The rectangle an object's control takes touches on, or else the one its picture or text fills.
  [[nodiscard]] Rectangle Footprint(const GameObject& object) const {
    platform::Size size;
    // The order matters where an object has several widgets: a button with a smaller icon on it is
    // judged by its touch area, not by the icon.
    if (const auto* button = object.GetComponent<platform::Button>(); button != nullptr) {
      size = button->size;
    } else if (const auto* image = object.GetComponent<platform::Image>(); image != nullptr) {
      size = image->size;
    } else if (const auto* text = object.GetComponent<platform::Text>(); text != nullptr) {
      size = text->size;
    }
    // The world scale includes the scaling of the parents, which the widget's own size does not.
    const platform::Vector3 scale = object.worldScale();
    return OnScreen(object.name(), object.position(), {size.width * scale.x, size.height * scale.y});
  }

  [[nodiscard]] Rectangle FootprintOf(const std::string& name) const {
    // Hidden objects are found too, so a control that is not shown at the moment is still measured
    // at its place.
    const GameObject* object = game_.engine().scene().FindEvenIfHidden(name);
    // An ASSERT cannot be used in a function that returns a value. A missing object is therefore
    // reported here and the caller goes on with a zero-sized rectangle, which could pass an Inside
    // check by itself.
    EXPECT_NE(object, nullptr) << name;
    return object != nullptr ? Footprint(*object) : Rectangle{name};
  }

  // The stock, the foundations and the columns down to the longest a deal can make.
  [[nodiscard]] Rectangle TablePiles() const {
    const float left = layout::ColumnX(0) - layout::kCardSize.width / 2;
    const float top = layout::kTopRowY + layout::kCardSize.height / 2;
    const float bottom = -4.7F;
    // The width of -2 * left holds because the table is centred on x = 0: a left edge at -3.5
    // would give 7. Likewise a top of 4 would give a height of 8.7 centred on -0.35.
    return OnScreen("the piles", {0, (top + bottom) / 2, 0}, {-2 * left, top - bottom});
  }

 private:
  TableGame game_;
};

// The banner's place carries its strip only once an advert is placed: its footprint is the strip's.
Rectangle BannerFootprint(const LaidOutGame& laidOut, TableGame& game) {
  const GameObject& place = *game.scene().FindEvenIfHidden(adverts::kBannerPlace);
  // The strip's fixed size is scaled by its place, so the banner can be checked without an advert
  // being there.
  const platform::Vector3 scale = place.worldScale();
  return laidOut.OnScreen("banner", place.position(),
                          {layout::kBannerSize.width * scale.x, layout::kBannerSize.height * scale.y});
}

class ScreenLayoutTest : public ::testing::TestWithParam<Screen> {};

TEST_P(ScreenLayoutTest, TableControlsLieOnTheScreenApartFromEachOtherAndFromThePiles) {
  LaidOutGame laidOut(GetParam());
  TableGame& game = laidOut.game();
  const Rectangle screen = laidOut.ScreenRectangle();
  const Rectangle piles = laidOut.TablePiles();
  EXPECT_TRUE(Inside(piles, screen)) << piles;

  std::vector<Rectangle> controls;
  for (const char* name : kTableControls) {
    controls.push_back(laidOut.FootprintOf(name));
  }
  // The label and the banner are not in kTableControls but must keep clear of everything else as
  // well.
  controls.push_back(laidOut.FootprintOf("winnableLabel"));
  controls.push_back(BannerFootprint(laidOut, game));
  for (std::size_t index = 0; index < controls.size(); ++index) {
    const Rectangle& control = controls[index];
    // These are EXPECTs, so one run reports every misplaced control rather than stopping at the
    // first.
    EXPECT_TRUE(Inside(control, screen)) << control;
    EXPECT_FALSE(Overlap(control, piles)) << control;
    // Starting after index compares each pair once: eight rectangles make 28 pairs.
    for (std::size_t other = index + 1; other < controls.size(); ++other) {
      EXPECT_FALSE(Overlap(control, controls[other])) << control << " and " << controls[other];
    }
  }
}


// A screen wider than tall used to show the tall table in its middle, with wide empty margins.
TEST_P(ScreenLayoutTest, CardsAreDrawnAsLargeAsEitherLayoutAllows) {
  LaidOutGame laidOut(GetParam());
  const platform::Camera& camera = laidOut.game().engine().camera();
  // The smaller ratio is the largest scale at which the whole visible world still fits both across
  // and down.
  const float tallLayoutPixelsPerUnit = std::min(GetParam().width / layout::kVisibleWorld.width,
                                                 GetParam().height / layout::kVisibleWorld.height);
  const float tableHeight = layout::kTableTop - layout::kTableBottom;
  // The wide layout needs a strip on both sides of the table but only the table's own height, so
  // it gains on screens where height is the limit.
  const float wideLayoutPixelsPerUnit =
      std::min(GetParam().width / (layout::kVisibleWorld.width + 2 * layout::kNarrowestSideStrip),
               GetParam().height / tableHeight);
  // The layout with the larger cards has to win: if the tall one allowed 60 pixels per unit and
  // the wide one 80, the camera must use 80.
  EXPECT_FLOAT_EQ(camera.PixelsPerUnit(), std::max(tallLayoutPixelsPerUnit, wideLayoutPixelsPerUnit));
}

// Every object but the cards, by name: where it stands, how large it is drawn and what size its
// widgets have.
struct ObjectShape {
  platform::Vector3 position;
  platform::Vector3 scale;
  platform::Size size;
  // Floats are compared exactly, so a position that comes back with a small rounding error counts
  // as different.
  friend bool operator==(const ObjectShape&, const ObjectShape&) = default;
};

// The map is keyed by name, so of several objects with the same name the last one in the scene's
// list is kept.
std::map<std::string, ObjectShape> ShapesOf(const LaidOutGame& laidOut, TableGame& game) {
  std::map<std::string, ObjectShape> shapes;
  for (const auto& object : game.scene().objects()) {
    if (!object->CompareTag("Card")) {
      const Rectangle footprint = laidOut.Footprint(*object);
      // The size is the footprint in pixels, so it depends on the camera as well as on the
      // object's widget and scale.
      shapes[object->name()] = {object->position(), object->worldScale(), {footprint.Width(), footprint.Height()}};
    }
  }
  return shapes;
}

constexpr Screen kUpright{"phone upright", 540, 960};

// The shapes after the menu was opened on this screen and closed on an upright one.
std::map<std::string, ObjectShape> ShapesAfterTheMenuOpenedOn(const Screen& screen) {
  LaidOutGame laidOut(screen);
  TableGame& game = laidOut.game();
  game.RunSeconds(1);
  EXPECT_TRUE(game.Press("menu"));
  game.RunFrames(2);
  // The window turns while the menu is still open, so the layout has to adapt an open menu and
  // then close it on a screen other than the one it opened on.
  game.engine().camera().SetScreenSize(kUpright.width, kUpright.height);
  EXPECT_TRUE(game.Press("menu"));
  game.RunFrames(2);
  return ShapesOf(laidOut, game);
}

TEST(ScreenLayout, TurningBackToATallScreenPutsEverythingBack) {
  // One game at a time: the advert service and the score keeper are the process's own.
  const std::map<std::string, ObjectShape> expected = ShapesAfterTheMenuOpenedOn(kUpright);
  const std::map<std::string, ObjectShape> shapes = ShapesAfterTheMenuOpenedOn({"phone on its side", 960, 540});
  // Without this check, extra objects in the second map would go unnoticed, since the loop walks
  // the expected names.
  ASSERT_EQ(shapes.size(), expected.size());
  for (const auto& [name, shape] : expected) {
    // A name missing from shapes makes at throw, which fails the test.
    EXPECT_EQ(shapes.at(name), shape) << name;
  }
}

// GoogleTest takes letters, digits and underscores in parameter names, so "tablet on its side"
// becomes "tablet_on_its_side".
std::string ScreenTestName(const ::testing::TestParamInfo<Screen>& info) {
  std::string name = info.param.name;
  std::replace(name.begin(), name.end(), ' ', '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayoutTest, ::testing::ValuesIn(kScreens), ScreenTestName);

// A panel, and how a player opens it.
struct PanelOpening {
  const char* panel;
  // The rounded card that holds the panel's controls.
  const char* card;
  // One command to a line, run in order; the panel must be shown once the script and some further
  // frames have run.
  const char* script;
  // Decides whether LaidOutGame finishes a deal or stays behind the consent panel.
  Consent consent = Consent::Saved;
  // The menu dims nothing: the controls beside it stay in reach.
  bool leavesTableControlsFree = false;
};

// The menu and the agreement panel are their own card; the other panels have a separate object for
// it. Rows that stop after the script take saved consent and covered table controls from the
// defaults.
constexpr PanelOpening kPanelOpenings[] = {
    {"menuPanel", "menuPanel", "press menu", Consent::Saved, true},
    {"scorePanel", "scorePanelCard", "press menu\npress score"},
    {"policyPanel", "policyPanelCard", "press menu\npress privacy"},
    {"rateAppPanel", "rateAppPanelCard", "press menu\npress rate"},
    {"lossPanel", "lossPanelCard", "press menu\npress loss"},
    {"resetStatisticsPanel", "resetStatisticsPanelCard", "press menu\npress score\npress reset-statistics"},
    {"abandonPanel", "abandonPanelCard", "tap-object StockButton\npress menu\npress restart"},
    {"agreementPanel", "agreementPanel", "frames 1", Consent::NotGiven},
};

// The phone's two ways up, where a pixel stands for a point.
constexpr Screen kPhoneScreens[] = {{"phone upright", 540, 960}, {"phone on its side", 960, 540}};

struct PanelOnScreen {
  Screen screen;
  PanelOpening opening;
};

// Combines two screens with eight panels, which makes 16 cases.
std::vector<PanelOnScreen> EveryPanelOnEveryPhoneScreen() {
  std::vector<PanelOnScreen> cases;
  for (const Screen& screen : kPhoneScreens) {
    for (const PanelOpening& opening : kPanelOpenings) {
      cases.push_back({screen, opening});
    }
  }
  return cases;
}

// The panel's shown controls, each with the rectangle it takes touches on.
std::vector<Rectangle> ControlsOf(const LaidOutGame& laidOut, TableGame& game, const char* panel) {
  std::vector<Rectangle> controls;
  // The panel must exist, because the result of Find is dereferenced; the caller asserts first
  // that it is shown.
  for (const GameObject* object : game.scene().SelfAndActiveDescendants(*game.scene().Find(panel))) {
    const auto* button = object->GetComponent<platform::Button>();
    // A button without a control name or without any width is left out, so it does not fail the
    // touch size check.
    if (button != nullptr && !button->control.empty() && button->size->width > 0) {
      controls.push_back(laidOut.Footprint(*object));
    }
  }
  return controls;
}

class PanelLayoutTest : public ::testing::TestWithParam<PanelOnScreen> {};

TEST_P(PanelLayoutTest, ControlsLieOnThePanelApartAndLargeEnoughForAFinger) {
  const auto& [screen, opening] = GetParam();
  // Consent has to be given to the constructor, since it decides there how the game starts.
  LaidOutGame laidOut(screen, {.consent = opening.consent});
  TableGame& game = laidOut.game();
  ASSERT_TRUE(game.RunScript(opening.script));
  game.RunFrames(30);
  ASSERT_TRUE(game.IsShown(opening.panel));

  const Rectangle card = laidOut.FootprintOf(opening.card);
  EXPECT_TRUE(Inside(card, laidOut.ScreenRectangle())) << card;
  if (opening.leavesTableControlsFree) {
    for (const char* name : kTableControls) {
      EXPECT_FALSE(Overlap(card, laidOut.FootprintOf(name))) << laidOut.FootprintOf(name);
    }
    // The banner's foot showed under the menu, cut off by it.
    const Rectangle banner = BannerFootprint(laidOut, game);
    // The banner may be wholly covered by the menu or wholly clear of it. One with 30 of its
    // pixels sticking out below the card is neither, and fails.
    EXPECT_TRUE(Inside(banner, card) || !Overlap(banner, card)) << banner;
  }
  const std::vector<Rectangle> controls = ControlsOf(laidOut, game, opening.panel);
  // With an empty list the loop below would check nothing and the test would pass.
  ASSERT_FALSE(controls.empty());
  for (std::size_t index = 0; index < controls.size(); ++index) {
    const Rectangle& control = controls[index];
    EXPECT_TRUE(Inside(control, card)) << control;
    // The shorter side counts: a control of 120 by 40 pixels fails against 44.
    EXPECT_GE(std::min(control.Width(), control.Height()), kSmallestTouchPixels) << control;
    for (std::size_t other = index + 1; other < controls.size(); ++other) {
      EXPECT_FALSE(Overlap(control, controls[other])) << control << " and " << controls[other];
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Panels, PanelLayoutTest, ::testing::ValuesIn(EveryPanelOnEveryPhoneScreen()),
                         [](const ::testing::TestParamInfo<PanelOnScreen>& info) {
                           // Both parts are needed for a unique name, because each panel appears
                           // on two screens: "menuPanel_phone_upright" and
                           // "menuPanel_phone_on_its_side".
                           std::string name = std::string(info.param.opening.panel) + "_" + info.param.screen.name;
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

// The bars' controls on a phone either way up.
class TouchTargetTest : public ::testing::TestWithParam<Screen> {};

TEST_P(TouchTargetTest, TableControlsAreLargeEnoughForAFinger) {
  LaidOutGame laidOut(GetParam());
  for (const char* name : {"menuButton", "UndoButton", "HintButton", "RevealButton", "autoCompleteButton"}) {
    const Rectangle control = laidOut.FootprintOf(name);
    EXPECT_GE(std::min(control.Width(), control.Height()), kSmallestTouchPixels) << control;
  }
}

INSTANTIATE_TEST_SUITE_P(PhoneScreens, TouchTargetTest, ::testing::ValuesIn(kPhoneScreens), ScreenTestName);

class ScreenCoverTest : public ::testing::TestWithParam<Screen> {};

// On a phone on its side the dimmed backdrop of a panel covered only the middle of the screen.
TEST_P(ScreenCoverTest, APanelsBackdropCoversTheWholeScreen) {
  LaidOutGame laidOut(GetParam());
  ASSERT_TRUE(laidOut.game().RunScript("press menu\npress score"));
  laidOut.game().RunFrames(30);
  // The screen is the inner rectangle here, so the backdrop may reach past the edges but may not
  // fall short of them. The panel object is measured, not its card.
  EXPECT_TRUE(Inside(laidOut.ScreenRectangle(), laidOut.FootprintOf("scorePanel")));
}

TEST_P(ScreenCoverTest, AFullScreenAdvertCoversTheScreenAndShowsItsControls) {
  LaidOutGame laidOut(GetParam());
  TableGame& game = laidOut.game();
  game.RunSeconds(1);
  ASSERT_TRUE(game.Press("hint"));
  game.RunFrames(2);
  ASSERT_TRUE(game.IsShown("advert"));
  const Rectangle screen = laidOut.ScreenRectangle();
  EXPECT_TRUE(Inside(screen, laidOut.FootprintOf("advert")));
  for (const char* part : {"advertMark", "advertContent", "advertCountdown", "advertSkip"}) {
    // The advert itself may be larger than the screen, but its parts must not be cut off by the
    // edges.
    EXPECT_TRUE(Inside(laidOut.FootprintOf(part), screen)) << laidOut.FootprintOf(part);
  }
}

INSTANTIATE_TEST_SUITE_P(PhoneScreens, ScreenCoverTest, ::testing::ValuesIn(kPhoneScreens), ScreenTestName);

}  // namespace
}  // namespace klondike
