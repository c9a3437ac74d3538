/*
 * Builds small scenes and checks the draw list made from them: the order of its items, their kind,
 * pixel rectangle, colour and font size, and a fingerprint that tells whether the picture changed.
 * The fixture's camera shows ten by ten world units on 100 by 100 pixels, so one unit is ten
 * pixels and the world's origin lies at pixel (50, 50). A list is built anew from the current
 * scene whenever a test looks at it, so changes to objects or frames run in between show up in the
 * next list.
 */
#include "platform/sdl/DrawList.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/SpriteRenderer.h"
#include "platform/Widgets.h"
#include "platform/sdl/ShapePainter.h"
#include "tests/sdl/QuietFrontEnd.h"

namespace platform::sdl {
namespace {

class DrawListTest : public ::testing::Test {
 protected:
  DrawListTest() {
    engine_.LoadScene();
    engine_.camera().SetView({0, 0, -10}, {10, 10});
    engine_.camera().SetScreenSize(100, 100);
  }

  // The picture's name is also the object's name, so the drawn contents can be traced back to the
  // object. The scene owns the object; the reference is for further changes.
  GameObject& AddSprite(const std::string& picture, Vector3 position) {
    GameObject& object = scene().CreateObject(picture, position);
    object.AddComponent<SpriteRenderer>().sprite = {picture};
    return object;
  }

  [[nodiscard]] DrawList CurrentList() const { return DrawList::Of(engine_.scene(), engine_.camera()); }

  [[nodiscard]] std::vector<std::string> DrawnContents() const {
    std::vector<std::string> contents;
    // The list is kept in a local because a loop written directly over CurrentList().items() could
    // outlive the temporary list.
    const DrawList list = CurrentList();
    for (const DrawItem& item : list.items()) {
      contents.push_back(item.content);
    }
    return contents;
  }

  [[nodiscard]] Scene& scene() { return engine_.scene(); }
  [[nodiscard]] Engine& engine() { return engine_; }

 private:
  // Must stay above engine_: members are built in the order they are declared, and the engine is
  // given this front end.
  testing::QuietFrontEnd frontEnd_;
  // The scene's setup is empty, so a test's list holds the table and what the test itself adds.
  Engine engine_{frontEnd_, [](Scene&) {}};
};

TEST_F(DrawListTest, TableComesFirstThenSpritesFarthestFirstThenWidgetsInCreationOrder) {
  // At z -9 this label is nearer the camera than any sprite, and the panel below at z 9 is farther
  // than all of them. Neither depth counts: widgets follow the sprites in the order they were
  // created.
  scene().CreateObject("early label", {0, 0, -9}).AddComponent<Text>().text = "first widget";
  AddSprite("near", {0, 0, -1});
  AddSprite("far", {0, 0, 3});
  AddSprite("middle", {0, 0, 1});
  // Has the same depth as "middle", so creation order decides between the two. The camera stands
  // at z -10, so a larger z is farther: 3, then 1 twice, then -1.
  AddSprite("middle too", {0, 0, 1});
  scene().CreateObject("panel", {0, 0, 9}).AddComponent<Image>().sprite = {"panel"};
  EXPECT_EQ(DrawnContents(),
            (std::vector<std::string>{"table", "far", "middle", "middle too", "near", "first widget", "panel"}));
}

// A panel's "do" plays as an opening that grows and fades in, and a closing that is drawn after
// the panel is hidden; both last 0.2 s, after which the picture stands still.
TEST_F(DrawListTest, APanelOpensAndClosesScaledAndFadedAndThenStandsStill) {
  GameObject& panel = scene().CreateObject("menu", {0, 0, 0});
  auto& background = panel.AddComponent<Image>();
  // Four world units are 40 pixels, the full width that the opening grows towards.
  background.size = {4, 4};
  auto& animator = panel.AddComponent<Animator>();
  scene().CreateObject("label", {1, 1, 0}, &panel).AddComponent<Text>().text = "label";
  // Finds the background by its shape, which it has because its image has no picture. It returns a
  // copy, since the list is gone when the lambda ends.
  const auto panelItem = [this]() -> std::optional<DrawItem> {
    const DrawList list = CurrentList();
    for (const DrawItem& item : list.items()) {
      if (item.content == kPanelShape) {
        return item;
      }
    }
    return std::nullopt;
  };
  animator.SetBool(Animator::kOpenParameter, true);
  // Halfway through the 0.2 s, so the width has to lie between 30 and the full 40 pixels.
  engine().RunFrame(0.1);
  const std::optional<DrawItem> opening = panelItem();
  ASSERT_TRUE(opening.has_value());
  EXPECT_LT(opening->rectangle.width, 40.0F);
  EXPECT_GT(opening->rectangle.width, 30.0F);
  EXPECT_NEAR(opening->rectangle.x + opening->rectangle.width / 2, 50.0F, 0.01F) << "it grows about its centre";
  EXPECT_LT(opening->color.a, 1.0F);
  // Brings the total to 0.25 s, past the end of the opening, so size and alpha must now be exactly
  // the full ones.
  engine().RunFrame(0.15);
  const std::optional<DrawItem> open = panelItem();
  ASSERT_TRUE(open.has_value());
  EXPECT_FLOAT_EQ(open->rectangle.width, 40.0F);
  EXPECT_FLOAT_EQ(open->color.a, 1.0F);
  const std::uint64_t still = CurrentList().Fingerprint();
  engine().RunFrame(1);
  EXPECT_EQ(CurrentList().Fingerprint(), still) << "an open panel left alone draws the same picture";

  // The panel is hidden before the closing is asked for, and both happen before the next frame, so
  // what is drawn afterwards comes from the closing alone.
  panel.SetActive(false);
  animator.SetBool(Animator::kOpenParameter, false);
  engine().RunFrame(0.1);
  const std::optional<DrawItem> closing = panelItem();
  ASSERT_TRUE(closing.has_value()) << "the hidden panel is drawn while it closes";
  EXPECT_LT(closing->color.a, 1.0F);
  EXPECT_EQ(DrawnContents().back(), "label") << "with what lies on it";
  // Again 0.25 s in all; the panel and its label must now be gone, leaving the table.
  engine().RunFrame(0.15);
  EXPECT_FALSE(panelItem().has_value());
  EXPECT_EQ(DrawnContents(), std::vector<std::string>{"table"});
}

TEST_F(DrawListTest, ImageWithoutPictureIsAPanelAndWithOneAPicture) {
  scene().CreateObject("panel", {}).AddComponent<Image>();
  scene().CreateObject("icon", {}).AddComponent<Image>().sprite = {"icon"};
  const DrawList list = CurrentList();
  const auto& items = list.items();
  // The table is the first item, so the two images are at 1 and 2.
  ASSERT_EQ(items.size(), 3U);
  EXPECT_EQ(items[1].kind, DrawKind::Shape);
  EXPECT_EQ(items[1].content, kPanelShape);
  EXPECT_EQ(items[2].kind, DrawKind::Picture);
  EXPECT_EQ(items[2].content, "icon");
}

TEST_F(DrawListTest, ToggleIsACheckBoxAtTheLeftOfItsButton) {
  GameObject& object = scene().CreateObject("draw three", {0, 0, 0});
  object.AddComponent<Button>().size = {4, 1};
  object.AddComponent<Toggle>().isOn = true;
  const DrawList list = CurrentList();
  // The toggle's box is the last item drawn.
  const DrawItem& box = list.items().back();
  EXPECT_EQ(box.content, kTickedCheckBoxShape);
  EXPECT_FLOAT_EQ(box.rectangle.width, 8);
  EXPECT_FLOAT_EQ(box.rectangle.height, 8);
  // The button is 4 units wide about the origin, so it spans pixels 30 to 70 and the box starts
  // one pixel in from its left edge. Down the screen, 46 is 50 - 8 / 2, which centres the box on
  // the button.
  EXPECT_FLOAT_EQ(box.rectangle.x, 31);
  EXPECT_FLOAT_EQ(box.rectangle.y, 46);
}

TEST_F(DrawListTest, NotInteractableButtonDimsItsObjectsWidgets) {
  GameObject& object = scene().CreateObject("button", {});
  object.AddComponent<Button>().interactable = false;
  // The image itself is not changed; it is dimmed because it shares its object with a button that
  // cannot be pressed.
  object.AddComponent<Image>();
  const DrawList list = CurrentList();
  const DrawItem& image = list.items().back();
  EXPECT_LT(image.color.a, 1.0F);
  EXPECT_LT(image.color.r, 1.0F);
}

TEST_F(DrawListTest, TextFontSizeIsInWorldUnitsTimesPixelsPerUnitAndScale) {
  GameObject& parent = scene().CreateObject("parent", {});
  parent.SetLocalScale({2, 2, 1});
  auto& text = scene().CreateObject("label", {}, &parent).AddComponent<Text>();
  text.text = "12:34";
  text.font.Edit()->size = 0.5F;
  // 0.5 units times the parent's scale of 2 times 10 pixels per unit makes 10.
  EXPECT_FLOAT_EQ(CurrentList().items().back().fontPixels, 10.0F);
}

TEST_F(DrawListTest, FingerprintStaysWhileNothingDrawnChanges) {
  AddSprite("card/HA", {1, 2, 0});
  scene().CreateObject("clock", {}).AddComponent<Text>().text = "0:00";
  const auto before = CurrentList().Fingerprint();
  engine().RunFrame(1.0 / 60);
  // An object without a sprite or widget draws nothing, so neither creating nor moving it may
  // alter the fingerprint.
  scene().CreateObject("anchor", {3, 3, 0});
  scene().Find("anchor")->Translate({1, 0, 0});
  EXPECT_EQ(CurrentList().Fingerprint(), before);
}

TEST_F(DrawListTest, FingerprintReturnsWhenTheSpriteMovesBack) {
  GameObject& card = AddSprite("card/HA", {1, 2, 0});
  const auto before = CurrentList().Fingerprint();
  card.Translate({0.5F, 0, 0});
  EXPECT_NE(CurrentList().Fingerprint(), before);
  // Halves are exact in binary floating point, so the card returns to precisely 1; a step such as
  // 0.1 could leave a rounding error and a different fingerprint.
  card.Translate({-0.5F, 0, 0});
  EXPECT_EQ(CurrentList().Fingerprint(), before);
}

TEST_F(DrawListTest, FingerprintChangesWithEverythingThatIsDrawn) {
  // One change to the scene or camera, with the words that name it when the check fails.
  struct Case {
    const char* change;
    std::function<void(Scene&, Camera&)> apply;
  };
  const std::vector<Case> cases{
      {"sprite moves",
       [](Scene& scene, Camera&) {
         scene.Find("card")->Translate({0.01F, 0, 0});
       }},
      {"sprite goes deeper behind another",
       [](Scene& scene, Camera&) {
         // The place across and down stays (1, 2) while z goes from 0 to 5, past the other sprite
         // at 1, so the drawing order of the two swaps.
         scene.Find("card")->SetPosition({1, 2, 5});
       }},
      {"picture",
       [](Scene& scene, Camera&) { scene.Find("card")->GetComponent<SpriteRenderer>()->sprite = {"card/back"}; }},
      {"tint",
       [](Scene& scene, Camera&) { scene.Find("card")->GetComponent<SpriteRenderer>()->color = Color::Cyan(); }},
      {"hidden", [](Scene& scene, Camera&) { scene.Find("card")->SetActive(false); }},
      {"scale",
       [](Scene& scene, Camera&) {
         scene.Find("card")->SetLocalScale({1.1F, 1, 1});
       }},
      {"text", [](Scene& scene, Camera&) { scene.Find("clock")->GetComponent<Text>()->text = "0:01"; }},
      {"text alpha", [](Scene& scene, Camera&) { scene.Find("clock")->GetComponent<Text>()->color.Edit()->a = 0.5F; }},
      {"toggle", [](Scene& scene, Camera&) { scene.Find("sound")->GetComponent<Toggle>()->isOn = true; }},
      {"interactable",
       [](Scene& scene, Camera&) { scene.Find("sound")->GetComponent<Button>()->interactable = false; }},
      {"new widget", [](Scene& scene, Camera&) { scene.CreateObject("panel", {}).AddComponent<Image>(); }},
      {"screen size", [](Scene&, Camera& camera) { camera.SetScreenSize(120, 100); }},
  };
  for (const Case& testCase : cases) {
    // Each case gets its own engine and scene, so one change cannot hide or cause the effect of
    // the next.
    testing::QuietFrontEnd frontEnd;
    Engine engine(frontEnd, [](Scene& scene) {
      auto& card = scene.CreateObject("card", {1, 2, 0});
      card.AddComponent<SpriteRenderer>().sprite = {"card/HA"};
      // Lies at the same place as the card but one unit deeper, ready for the case that moves the
      // card behind it.
      scene.CreateObject("other", {1, 2, 1}).AddComponent<SpriteRenderer>().sprite = {"card/S2"};
      scene.CreateObject("clock", {}).AddComponent<Text>().text = "0:00";
      auto& sound = scene.CreateObject("sound", {});
      sound.AddComponent<Button>();
      sound.AddComponent<Toggle>();
    });
    engine.LoadScene();
    // Taken after loading and right before the change, with no frame run in between, so the change
    // is the one possible cause of a difference.
    const auto before = DrawList::Of(engine.scene(), engine.camera()).Fingerprint();
    testCase.apply(engine.scene(), engine.camera());
    EXPECT_NE(DrawList::Of(engine.scene(), engine.camera()).Fingerprint(), before) << testCase.change;
  }
}

}  // namespace
}  // namespace platform::sdl
