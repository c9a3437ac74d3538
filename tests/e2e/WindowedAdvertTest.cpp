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
// A little longer, for the close control to show.
constexpr double kCloseControlAfter = 0.5;

class WindowedAdvertTest : public WindowedTest {};

// The hint's move, the ace of clubs up, played once the advert went.
bool HintPlayed(const nlohmann::json& state) {
  return Shows("advert", false)(state) && state["tops"][0] == nlohmann::json::array({"CA"});
}

// Column 0 holds only the ace of clubs, the hint's first move.
TEST_F(WindowedAdvertTest, AClickOnHintShowsTheVideoAndItsCloseControlGrantsTheHint) {
  WindowedGame game(display_, DeckDealing({{{"CA"}, {}, {}, {}, {}, {}, {}}}));
  ASSERT_TRUE(game.WaitUntilDealt()) << game.Log();
  game.Pause(0.6);
  game.ClickWorldPoint(kHintControl);
  const std::optional<nlohmann::json> shown = game.WaitForState(Shows("advert"));
  ASSERT_TRUE(shown.has_value()) << game.Log();
  const double shownAt = (*shown)["time"].get<double>();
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
  // The close control comes once the video has played for its seconds of the game's clock.
  const auto played = [shownAt](const nlohmann::json& state) {
    return state["time"].get<double>() >= shownAt + kVideoSeconds + kCloseControlAfter;
  };
  ASSERT_TRUE(game.WaitForState(played, 60).has_value()) << game.Log();
  game.ClickWorldPoint(kCloseControl);
  const std::optional<nlohmann::json> state = game.WaitForState(HintPlayed);
  EXPECT_EQ(game.End(), 0) << game.Log();
  ASSERT_TRUE(state.has_value()) << game.Log();
  EXPECT_FALSE((*state)["shown"]["advert"]);
  EXPECT_EQ((*state)["ads"]["shown"], nlohmann::json::array({"BannerAd", "rewardedVideo"}));
  const std::string log = game.Log();
  EXPECT_NE(log.find("VideoCompleted"), std::string::npos) << log;
}

}  // namespace
}  // namespace klondike
