#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/StateDump.h"
#include "platform/AudioSource.h"
#include "platform/Widgets.h"
#include "tests/support/TableGame.h"

namespace klondike {
namespace {

const platform::AudioSource& SourceWithAClip(const platform::Scene& scene) {
  for (const platform::AudioSource* source : scene.FindComponents<platform::AudioSource>()) {
    if (!source->clip.IsNone()) {
      return *source;
    }
  }
  throw std::logic_error("the scene has no audio source with a clip");
}

// The log, the clips played and the addresses opened grew for the whole run, so a game that
// logged a line every frame used more memory every frame.
TEST(StateDump, KeepsTheLatestLogLinesSoundsAndUrlsAndCountsTheRest) {
  TableGame game;
  game.RunFrames(1);
  platform::Engine& engine = game.engine();
  const std::size_t linesBefore = engine.log().lines().added();
  const std::size_t clipsBefore = engine.playedClips().added();
  for (int line = 0; line < 1500; ++line) {
    engine.log().Write("line " + std::to_string(line));
  }
  for (int clip = 0; clip < 600; ++clip) {
    engine.PlayClip(SourceWithAClip(engine.scene()));
  }
  for (int url = 0; url < 250; ++url) {
    engine.OpenUrl("https://example.invalid/" + std::to_string(url));
  }

  const nlohmann::json state = game.Dump();
  ASSERT_EQ(state["log"].size(), platform::Log::kKeptLines);
  EXPECT_EQ(state["log"].back(), "line 1499");
  EXPECT_EQ(state["logDropped"], linesBefore + 1500 - platform::Log::kKeptLines);
  EXPECT_EQ(state["sounds"].size(), platform::Engine::kKeptClips);
  EXPECT_EQ(state["soundsDropped"], clipsBefore + 600 - platform::Engine::kKeptClips);
  ASSERT_EQ(state["urls"].size(), platform::Engine::kKeptUrls);
  EXPECT_EQ(state["urls"].back(), "https://example.invalid/249");
  EXPECT_EQ(state["urlsDropped"], 250 - platform::Engine::kKeptUrls);
}

// A text that is not UTF-8 (a data directory's path with the byte 0xFF) made the dump throw
// and the run abort with an empty file.
TEST(StateDump, WritesBytesThatAreNotUtf8AsReplacementCharacters) {
  TableGame game;
  game.engine().log().Write("before \xFF after");
  const TemporaryDirectory directory;
  const std::string path = directory.File("dump.json");
  ASSERT_EQ(WriteStateDump(game.engine(), path), "");
  std::ifstream file(path);
  const nlohmann::json state = nlohmann::json::parse(file);
  EXPECT_EQ(state["log"].back(), "before \xEF\xBF\xBD after");
}

// A driver that touches the screen itself (the web page's tests) finds the controls and the cards
// by the screen description: a tap at a control's point must reach that control, and the camera's
// steps must put a card where the camera draws it.
class StateWithScreen : public ::testing::TestWithParam<Consent> {};

TEST_P(StateWithScreen, EachControlPointIsReachedByATapAndCardsFallWhereTheCameraDrawsThem) {
  GameSetup setup;
  setup.consent = GetParam();
  TableGame game(setup);
  game.engine().camera().SetScreenSize(1170, 2532);
  game.RunFrames(2);
  const nlohmann::json state = DumpStateWithScreen(game.engine());
  const nlohmann::json& screen = state["screen"];
  EXPECT_EQ(screen["width"], 1170);
  EXPECT_EQ(screen["height"], 2532);
  ASSERT_FALSE(screen["controls"].empty());
  for (const auto& [control, point] : screen["controls"].items()) {
    const platform::Button* button =
        game.engine().ButtonAt({point[0].get<float>(), point[1].get<float>()});
    ASSERT_NE(button, nullptr) << control;
    EXPECT_EQ(button->control, control);
  }
  for (const nlohmann::json& card : state["cards"]) {
    const float x = card["x"].get<float>();
    const float y = card["y"].get<float>();
    const platform::ScreenPoint drawn = game.engine().camera().WorldToScreenPoint({x, y, 0});
    EXPECT_NEAR(screen["origin"][0].get<float>() + x * screen["unitX"][0].get<float>() + y * screen["unitY"][0].get<float>(),
                drawn.x, 0.01) << card["name"];
    EXPECT_NEAR(screen["origin"][1].get<float>() + x * screen["unitX"][1].get<float>() + y * screen["unitY"][1].get<float>(),
                drawn.y, 0.01) << card["name"];
  }
}

// Behind the consent panel only its own controls can be tapped: the menu button under it is not
// listed, though it is shown.
TEST(StateWithScreenBehindConsent, ListsOnlyTheControlsOfThePanelInFront) {
  GameSetup setup;
  setup.consent = Consent::NotGiven;
  TableGame game(setup);
  game.RunFrames(2);
  const nlohmann::json controls = DumpStateWithScreen(game.engine())["screen"]["controls"];
  EXPECT_TRUE(controls.contains("consent-privacy"));
  EXPECT_TRUE(controls.contains("consent-finish"));
  EXPECT_FALSE(controls.contains("menu"));
}

INSTANTIATE_TEST_SUITE_P(ConsentGivenOrNot, StateWithScreen, ::testing::Values(Consent::Saved, Consent::NotGiven));

}  // namespace
}  // namespace klondike
