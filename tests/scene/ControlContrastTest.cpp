#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "platform/Color.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "tests/support/TableGame.h"

namespace klondike {
namespace {

using platform::Color;
using platform::GameObject;

// The contrast that small lettering needs to read easily against what lies under it.
constexpr double kReadableContrast = 4.5;

double Linear(float channel) {
  return channel <= 0.04045F ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(Color colour) {
  return 0.2126 * Linear(colour.r) + 0.7152 * Linear(colour.g) + 0.0722 * Linear(colour.b);
}

double Contrast(Color a, Color b) {
  const double lighter = std::max(Luminance(a), Luminance(b));
  const double darker = std::min(Luminance(a), Luminance(b));
  return (lighter + 0.05) / (darker + 0.05);
}

Color BackgroundOf(const GameObject& object) { return object.RequireComponent<platform::Image>().color; }

// Each shown control's lettering, its own or its label's, against the control's background.
void ExpectReadableLabels(TableGame& game, const char* panel) {
  for (const GameObject* object : game.scene().SelfAndActiveDescendants(*game.scene().Find(panel))) {
    const auto* button = object->GetComponent<platform::Button>();
    const auto* background = object->GetComponent<platform::Image>();
    if (button == nullptr || background == nullptr || !background->sprite->IsNone()) {
      continue;
    }
    // A child with a background of its own is a control of its own.
    std::vector<const GameObject*> lettered{object};
    std::copy_if(object->children().begin(), object->children().end(), std::back_inserter(lettered),
                 [](const GameObject* child) { return child->GetComponent<platform::Image>() == nullptr; });
    for (const GameObject* label : lettered) {
      const auto* text = label->GetComponent<platform::Text>();
      if (text == nullptr || text->text->empty()) {
        continue;
      }
      EXPECT_GE(Contrast(text->color, background->color), kReadableContrast)
          << label->name() << " \"" << text->text.value() << "\" on " << object->name();
    }
  }
}

class DrawToggleContrastTest : public ::testing::TestWithParam<int> {};

// The label of the draw mode not picked, light on a grey toggle, could hardly be read.
TEST_P(DrawToggleContrastTest, EveryMenuLabelReadsAgainstItsControl) {
  TableGame game({.drawMode = GetParam()});
  game.FinishDeal();
  ASSERT_TRUE(game.Press("menu"));
  game.RunFrames(30);
  ExpectReadableLabels(game, "menuPanel");
}

TEST_P(DrawToggleContrastTest, ThePickedDrawModeStandsOutFromTheOther) {
  TableGame game({.drawMode = GetParam()});
  game.FinishDeal();
  ASSERT_TRUE(game.Press("menu"));
  const GameObject& one = *game.scene().Find("drawOneToggle");
  const GameObject& three = *game.scene().Find("drawThreeToggle");
  const GameObject& picked = GetParam() == 1 ? one : three;
  const GameObject& other = GetParam() == 1 ? three : one;
  EXPECT_TRUE(picked.RequireComponent<platform::Toggle>().isOn);
  EXPECT_FALSE(other.RequireComponent<platform::Toggle>().isOn);
  // The picked toggle is coloured as the menu's buttons are; the other stands apart from it.
  EXPECT_EQ(BackgroundOf(picked), BackgroundOf(*game.scene().Find("restartButton")));
  EXPECT_GE(Contrast(BackgroundOf(picked), BackgroundOf(other)), 3.0);
}

INSTANTIATE_TEST_SUITE_P(DrawModes, DrawToggleContrastTest, ::testing::Values(1, 3),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Draw" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace klondike
