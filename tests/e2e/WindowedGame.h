#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/Vector3.h"
#include "tests/support/TemporaryDirectory.h"

namespace klondike {

// A virtual X server of the test's own, on a display number no other server uses, made ready
// to take the game's window: the constructor returns once a client's connection is answered.
class VirtualDisplay {
 public:
  VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;
  ~VirtualDisplay();

  // Whether the server program could be run at all: where it cannot (Xvfb is not installed), the
  // tests are skipped.
  [[nodiscard]] bool Started() const { return started_; }
  // Why the server that was started cannot be used, with what it wrote; empty once it answers.
  [[nodiscard]] const std::string& failure() const { return failure_; }
  [[nodiscard]] bool Answers() const { return started_ && failure_.empty(); }
  [[nodiscard]] const std::string& name() const { return name_; }

 private:
  [[nodiscard]] std::string ServerLog() const;
  void Stop();

  TemporaryDirectory directory_;
  pid_t process_ = -1;
  bool started_ = false;
  std::string failure_;
  std::string name_;
};

// Whether a state shows the panel or control of that name (as the dump's `shown` names it), or
// with `shown` false, does not.
[[nodiscard]] std::function<bool(const nlohmann::json&)> Shows(const std::string& name, bool shown = true);

// Column 0 ends with the six of spades, column 1 with the five of hearts (which goes on it) and
// column 2 with the ace of clubs; the stock starts with the king of diamonds.
[[nodiscard]] std::vector<std::string> PlayableDeck();

// Where the last card of a column of `cards` cards lies, as the deal lays them.
[[nodiscard]] platform::Vector3 LastCardOfColumn(int column, int cards);

// A test of the game in a window: each has a virtual X server of its own, and is skipped where
// none can be started.
class WindowedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!display_.Started()) {
      GTEST_SKIP() << "no virtual X server (Xvfb) could be started";
    }
    ASSERT_TRUE(display_.Answers()) << display_.failure();
  }
  VirtualDisplay display_;
};

// The ways a game is ended from outside: as a window manager asks, by the signals a terminal or
// the system sends, or by another program destroying the window.
enum class Ending { Terminate, Interrupt, HangUp, DestroyWindow };

// What the game is asked to write to its standard error: its log (`--verbose`), or nothing
// but real errors, with sound left to find its own device as a player's game does.
enum class Terminal { Verbose, Quiet };

// Whether the game starts with a save file that holds the consent, as a returning player's
// does, or from an empty data directory, behind the consent panel.
enum class StartingRecord { WithConsent, None };

// The real game in a window on a virtual display, driven with xdotool, which sends mouse events
// as a desktop does. The test ends the game itself; it then leaves its dump, screenshot and log.
class WindowedGame {
 public:
  // The game keeps its files in `dataDirectory`, or with none in its own folder.
  WindowedGame(const VirtualDisplay& display, const std::vector<std::string>& deck,
               Terminal terminal = Terminal::Verbose, StartingRecord record = StartingRecord::WithConsent,
               const std::vector<std::string>& extraArguments = {},
               const std::optional<std::filesystem::path>& dataDirectory = std::nullopt);
  WindowedGame(const WindowedGame&) = delete;
  WindowedGame& operator=(const WindowedGame&) = delete;
  ~WindowedGame();

  // Waits for the window and for the deal to end.
  [[nodiscard]] bool WaitUntilDealt();
  void ClickWorldPoint(platform::Vector3 point, int clicks = 1);
  // Presses the primary button at `from`, moves the pointer to `to` in steps and lets go there.
  void DragWorldPoint(platform::Vector3 from, platform::Vector3 to);
  // Presses and releases a key (an X key name: "Escape") in the game's window.
  void PressKey(const std::string& key);
  void Pause(double seconds) const;
  // Unmaps the window and maps it again, as minimising it does under a window manager.
  void HideWindow();
  void ShowWindow();
  // Ends the game, by default asking it to close as a window manager does, and waits for it to
  // exit.
  [[nodiscard]] int End(Ending ending = Ending::Terminate);

  [[nodiscard]] nlohmann::json Dump() const;
  // Asks the running game for its state (SIGUSR1 has it write its dump) until `holds` is true
  // of it, for at most `seconds`: that state, or none when the time ran out.
  std::optional<nlohmann::json> WaitForState(const std::function<bool(const nlohmann::json&)>& holds,
                                             double seconds = 20);
  // The save file in the game's data directory.
  [[nodiscard]] std::string SaveFile() const;
  [[nodiscard]] const std::filesystem::path& DataDirectory() const { return dataDirectory_; }
  [[nodiscard]] std::string Log() const;
  // The red, green and blue of the screenshot's pixel at a world point.
  [[nodiscard]] std::vector<int> ScreenshotPixel(platform::Vector3 point) const;
  // Captures the window as it shows now (with ImageMagick's import) under this name in the
  // game's folder; false when it cannot.
  [[nodiscard]] bool CaptureWindow(const std::string& name) const;
  // The red, green and blue of a capture's pixel at a world point.
  [[nodiscard]] std::vector<int> CapturePixel(const std::string& name, platform::Vector3 point) const;

 private:
  [[nodiscard]] std::string RunTool(const std::string& arguments) const;

  const VirtualDisplay* display_;
  TemporaryDirectory directory_;
  std::filesystem::path dataDirectory_;
  std::string window_;
  pid_t process_ = -1;
};

}  // namespace klondike
