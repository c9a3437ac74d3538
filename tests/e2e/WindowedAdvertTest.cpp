#include <gtest/gtest.h>

#include "scene/TableLayout.h"
#include "tests/e2e/WindowedGame.h"
#include "tests/support/DeckDesign.h"

namespace klondike {
namespace {

// Where the help controls and the rewarded video's close control lie.
constexpr platform::Vector3 kHintControl{-2.6F, layout::kBottomBarY, 0};
constexpr platform::Vector3 kCloseControl{0, -4.0F, 0};
// A point of the advert's own picture, and one of the dark backdrop around it.
constexpr platform::Vector3 kAdvertPicture{0, 4.9F, 0};
constexpr platform::Vector3 kBackdrop{-5.9F, -6.0F, 0};
constexpr double kVideoSeconds = 5.0;

class WindowedAdvertTest : public WindowedTest {};

// Column 0 holds only the ace of clubs, the hint's first move.
TEST_F(WindowedAdvertTest, AClickOnHintShowsTheVideoAndItsCloseControlGrantsTheHint) {
  WindowedGame game(display_, DeckDealing({{{"CA"}, {}, {}, {}, {}, {}, {}}}));
  ASSERT_TRUE(game.WaitUntilDealt()) << game.Log();
  game.Pause(0.6);
  game.ClickWorldPoint(kHintControl);
  game.Pause(0.5);
  if (game.CaptureWindow("advert.png")) {
    const std::vector<int> picture = game.CapturePixel("advert.png", kAdvertPicture);
    const std::vector<int> backdrop = game.CapturePixel("advert.png", kBackdrop);
    ASSERT_EQ(picture.size(), 3U);
    ASSERT_EQ(backdrop.size(), 3U);
    EXPECT_GT(picture[0], 200);
    EXPECT_GT(picture[1], 180);
    EXPECT_LT(picture[2], 200);
    EXPECT_LT(backdrop[0] + backdrop[1] + backdrop[2], 120);
  }
  game.Pause(kVideoSeconds);
  game.ClickWorldPoint(kCloseControl);
  EXPECT_EQ(game.End(), 0) << game.Log();
  const nlohmann::json state = game.Dump();
  EXPECT_EQ(state["tops"][0], nlohmann::json::array({"CA"}));
  EXPECT_FALSE(state["shown"]["advert"]);
  EXPECT_EQ(state["ads"]["shown"], nlohmann::json::array({"BannerAd", "rewardedVideo"}));
  const std::string log = game.Log();
  EXPECT_NE(log.find("VideoCompleted"), std::string::npos) << log;
}

}  // namespace
}  // namespace klondike
