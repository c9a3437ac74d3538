#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/StateDump.h"
#include "platform/AudioSource.h"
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

}  // namespace
}  // namespace klondike
