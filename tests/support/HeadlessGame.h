#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/headless/HeadlessFrontEnd.h"

namespace klondike {

class Selectable;
class Solitaire;

// The game's real scene on the headless front end, for tests. It sets the class-level values
// it is given and puts every class-level value back when it goes.
class HeadlessGame {
 public:
  struct Setup {
    std::optional<std::vector<std::string>> deck;
    std::optional<std::uint64_t> seed = 7;
    int drawMode = 1;
    std::string dataDirectory = "/nonexistent-klondike-test-data";
  };

  HeadlessGame();
  explicit HeadlessGame(Setup setup);
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;
  ~HeadlessGame();

  [[nodiscard]] platform::Engine& engine() { return engine_; }
  [[nodiscard]] platform::Scene& scene() { return engine_.scene(); }
  [[nodiscard]] Solitaire& table();

  void RunFrames(int count);
  // Runs the frames of the deal task and the slides.
  void FinishDeal() { RunFrames(kDealFrames); }

  [[nodiscard]] platform::GameObject* CardObject(const std::string& name);
  [[nodiscard]] Selectable& RecordOf(const std::string& name);
  // Names of the active card objects, in scene order.
  [[nodiscard]] std::vector<std::string> CardObjectNames();

  static constexpr double kFrameLength = 1.0 / 60.0;
  static constexpr int kDealFrames = 40;

 private:
  platform::HeadlessFrontEnd frontEnd_;
  platform::Engine engine_;
};

// A deck order (the list as it stands after the shuffle) that deals `columns` into the seven
// columns, first card first, and puts `stock` (24 names, first drawn first) in the stock.
[[nodiscard]] std::vector<std::string> DeckDealing(const std::vector<std::vector<std::string>>& columns,
                                                   const std::vector<std::string>& stock);

// Every card name that is in none of the given lists, in canonical order.
[[nodiscard]] std::vector<std::string> CardsNotIn(const std::vector<std::vector<std::string>>& lists);

}  // namespace klondike
