#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Engine.h"
#include "platform/LocalAdverts.h"
#include "platform/headless/HeadlessFrontEnd.h"
#include "scene/TableScene.h"
#include "tests/support/TemporaryDirectory.h"
#include "table/Solitaire.h"

namespace klondike {

class Selectable;
class UserInput;
class UserInput1;

// Whether the game starts as a returning player's, who has given the consent, or as a first
// launch, behind the consent panel.
enum class Consent { Saved, NotGiven };

struct GameSetup {
  // The deal order; none deals a shuffle seeded from `seed`.
  std::optional<Pile> deck;
  std::int32_t drawMode = 1;
  // None seeds every shuffle from the clock.
  std::optional<std::uint64_t> seed = 1;
  double frameLength = 1.0 / 60.0;
  platform::AdvertAvailability adverts = platform::AdvertAvailability::Ready;
  // None gives the game a fresh data directory of its own, removed when the game goes.
  std::optional<std::filesystem::path> dataDirectory;
  // Saved: a data directory without a save file gets one that holds the consent and the values
  // of a first launch (this draw mode), so that the table shows at once. NotGiven leaves the
  // directory as it is.
  Consent consent = Consent::Saved;
  InputHandler input = InputHandler::Touch;
  // A first launch shows the double-tap message, a task of its own for a few seconds.
  bool firstLaunch = true;
  // New deals wait for the solver to win them.
  bool winnableDealsOnly = false;
  // Resume the game in progress saved in the data directory, as a plain launch does; by default
  // every game starts afresh, as a run with a fixed deal or seed does.
  bool resume = false;
};

// A table put in place through the undo rebuild, for positions that no short game reaches.
struct TableLayout {
  // Each column deepest card first.
  std::array<Pile, 7> columns;
  // How many of each column's deepest cards lie face down.
  std::array<int, 7> faceDown{};
  // Each foundation from its ace up.
  std::array<Pile, 4> foundations;
  // First drawn first.
  Pile stock;
  // The playable card last.
  Pile waste;
};

// The real game run headless in this process: an engine with the game's scene, driven through
// the input script runner as a player would drive it. It sets the process-wide values a game
// reads when it starts and puts them back to their launch values when it goes.
class TableGame {
 public:
  explicit TableGame(GameSetup setup = {});
  ~TableGame();
  TableGame(const TableGame&) = delete;
  TableGame& operator=(const TableGame&) = delete;

  // Runs frames until the deal task has laid out the columns and ended; a table that waits for a
  // screened deal gets it first.
  void FinishDeal();
  // Runs frames, a millisecond of real time apart, until the work off the frame loop that the
  // check waits for is handed back.
  void RunFramesUntil(const std::function<bool()>& done);
  void RunFrames(int count);
  // Runs frames until at least this much game time has passed.
  void RunSeconds(double seconds);
  // Lets slides end and the double-tap window run out.
  void Settle();

  // Carries out input script lines with the game's own runner.
  ::testing::AssertionResult RunScript(std::string_view script);
  ::testing::AssertionResult TapCard(std::string_view name);
  // Two taps on consecutive frames, once the double-tap counter has run out.
  ::testing::AssertionResult DoubleTapCard(std::string_view name);
  ::testing::AssertionResult TapObject(std::string_view name);
  ::testing::AssertionResult TapStock();
  ::testing::AssertionResult Press(std::string_view control);
  // Ticks the consent panel's three boxes and presses finish, as a player does.
  ::testing::AssertionResult GiveConsent();

  // Puts a position on the table: the deal ends, then the table is rebuilt from the layout.
  void LayOutTable(const TableLayout& layout);

  // Runs after every frame from now on, for example to check what must always hold.
  void AfterEveryFrame(std::function<void()> check) { afterEveryFrame_ = std::move(check); }

  [[nodiscard]] platform::Engine& engine() { return *engine_; }
  [[nodiscard]] platform::Scene& scene() { return engine_->scene(); }
  [[nodiscard]] const platform::Engine& engine() const { return *engine_; }
  [[nodiscard]] Solitaire& table() const;
  // The touch handler; only in a touch game.
  [[nodiscard]] UserInput& handler() const;
  // The mouse handler; only in a mouse game.
  [[nodiscard]] UserInput1& mouseHandler() const;
  [[nodiscard]] bool IsMouseGame() const { return input_ == InputHandler::Mouse; }
  [[nodiscard]] const Pile& Column(int column) const;
  [[nodiscard]] const Pile& Foundation(int foundation) const;
  [[nodiscard]] const Selectable& FoundationAnchor(int foundation) const;
  // The active card object of that name; none when there is none.
  [[nodiscard]] platform::GameObject* CardObject(std::string_view name) const;
  // The record of the active card object of that name (the test fails when there is none).
  [[nodiscard]] const Selectable& Record(std::string_view name) const;
  // Names of the active card objects, in scene order.
  [[nodiscard]] std::vector<std::string> CardObjectNames() const;
  [[nodiscard]] platform::Vector3 PositionOf(std::string_view objectName) const;
  [[nodiscard]] std::optional<std::string> SelectionName() const;
  [[nodiscard]] bool IsShown(std::string_view objectName) const;
  // The text of the named object's text widget, shown or hidden.
  [[nodiscard]] std::string TextOf(std::string_view objectName) const;
  [[nodiscard]] std::ptrdiff_t CountLogLines(std::string_view line) const;
  // How many lines were ever written to the log, kept or dropped: a mark for LogSince.
  [[nodiscard]] std::size_t LogSize() const;
  // The log lines written since the log had `mark` lines, as far as they are kept.
  [[nodiscard]] std::vector<std::string> LogSince(std::size_t mark) const;
  [[nodiscard]] nlohmann::json Dump() const;

 private:
  void RunFrame();

  // The game's data directory when the setup gives none.
  TemporaryDirectory ownDataDirectory_;
  platform::HeadlessFrontEnd frontEnd_;
  std::unique_ptr<platform::Engine> engine_;
  double frameLength_;
  InputHandler input_;
  std::function<void()> afterEveryFrame_;
};

}  // namespace klondike
