#include "platform/sdl/AudioPlayer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/GameCatalogue.h"
#include "tests/support/TemporaryDirectory.h"

namespace platform::sdl {
namespace {

// With no driver asked for and (on a build machine) no sound device, the player still opens,
// through SDL's silent driver if it must.
class AudioPlayerTest : public ::testing::Test {
 protected:
  AudioPlayerTest() { unsetenv("SDL_AUDIODRIVER"); }
};

TEST_F(AudioPlayerTest, OpensWithOrWithoutASoundDevice) {
  const AudioPlayer player(klondike::GameCatalogue());
  EXPECT_NE(player.output(), AudioOutput::None);
}

TEST_F(AudioPlayerTest, OpensEvenWhenTheEnvironmentAsksForADriverThatFails) {
  setenv("SDL_AUDIODRIVER", "no such driver", 1);
  const AudioPlayer player(klondike::GameCatalogue());
  EXPECT_NE(player.output(), AudioOutput::None);
}

// Without a sound card, ALSA's library wrote a dozen lines of its own to the player's terminal,
// and the player one more, while SDL fell back to its silent driver.
TEST_F(AudioPlayerTest, LooksForTheDeviceWithoutWritingToTheTerminal) {
  std::vector<std::string> notices;
  ::testing::internal::CaptureStderr();
  {
    AudioPlayer player(klondike::GameCatalogue(), [&notices](std::string_view line) { notices.emplace_back(line); });
    player.Play(4, "no such clip", AudioPlayer::Repeat::Once);
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  ASSERT_FALSE(notices.empty());
  EXPECT_EQ(notices.back(), "No sound clip named 'no such clip'");
}

TEST_F(AudioPlayerTest, LoopingClipPlaysUntilItsSourceStops) {
  AudioPlayer player(klondike::GameCatalogue());
  player.Play(7, "aruba", AudioPlayer::Repeat::Loop);
  EXPECT_TRUE(player.IsPlaying(7));
  player.Stop(7);
  EXPECT_FALSE(player.IsPlaying(7));
}

TEST_F(AudioPlayerTest, EachSourceHasItsOwnChannel) {
  AudioPlayer player(klondike::GameCatalogue());
  player.Play(1, "aruba", AudioPlayer::Repeat::Loop);
  player.Play(2, "card1", AudioPlayer::Repeat::Once);
  player.Stop(2);
  EXPECT_TRUE(player.IsPlaying(1));
}

TEST_F(AudioPlayerTest, UnknownClipOrSourceIsIgnored) {
  AudioPlayer player(klondike::GameCatalogue());
  player.Play(3, "no such clip", AudioPlayer::Repeat::Once);
  EXPECT_FALSE(player.IsPlaying(3));
  player.Stop(99);
}

struct SoundPlaceCase {
  std::string label;
  // Files made under the test's directory: devices under dev/, sockets under run/.
  std::vector<std::string> files;
  bool runtimeDirectory;
  bool namedInEnvironment;
  bool mayHaveOutput;
};

class SoundOutputSearchTest : public ::testing::TestWithParam<SoundPlaceCase> {};

// Without a sound device the first open failed, and restarting the audio subsystem to try SDL's
// silent driver waited a tenth of a second for ALSA's device watch to end.
TEST_P(SoundOutputSearchTest, FindsWhereASoundOutputCouldBe) {
  const klondike::TemporaryDirectory root;
  std::filesystem::create_directories(root.path() / "dev" / "snd");
  std::filesystem::create_directories(root.path() / "run" / "pulse");
  for (const std::string& file : GetParam().files) {
    std::ofstream(root.path() / file).put('\0');
  }
  SoundPlaces places;
  places.devices = root.path() / "dev";
  places.namedInEnvironment = GetParam().namedInEnvironment;
  if (GetParam().runtimeDirectory) {
    places.runtimeDirectory = root.path() / "run";
  }
  EXPECT_EQ(MayHaveSoundOutput(places), GetParam().mayHaveOutput);
}

INSTANTIATE_TEST_SUITE_P(
    Places, SoundOutputSearchTest,
    ::testing::Values(SoundPlaceCase{"Nothing", {}, true, false, false},
                      SoundPlaceCase{"OnlyAControlDevice", {"dev/snd/controlC0", "dev/snd/timer"}, true, false, false},
                      SoundPlaceCase{"OnlyACaptureDevice", {"dev/snd/pcmC0D0c"}, true, false, false},
                      SoundPlaceCase{"APlaybackDevice", {"dev/snd/pcmC0D0p"}, true, false, true},
                      SoundPlaceCase{"OssDevice", {"dev/dsp"}, true, false, true},
                      SoundPlaceCase{"PulseAudioSocket", {"run/pulse/native"}, true, false, true},
                      SoundPlaceCase{"PipeWireSocket", {"run/pipewire-0"}, true, false, true},
                      SoundPlaceCase{"SocketWithoutARuntimeDirectory", {"run/pipewire-0"}, false, false, false},
                      SoundPlaceCase{"NamedInTheEnvironment", {}, false, true, true}),
    [](const ::testing::TestParamInfo<SoundPlaceCase>& info) { return info.param.label; });

}  // namespace
}  // namespace platform::sdl
