#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/BackgroundWork.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/RandomGenerator.h"
#include "solver/Solver.h"
#include "table/Solitaire.h"

namespace klondike {

// A deal the solver won, with the length of its winning line in taps.
struct ScreenedDeal {
  Pile order;
  std::int32_t drawMode = 1;
  std::size_t moveCount = 0;
  // The index of the run's shuffle that gave it.
  std::uint64_t shuffle = 0;
};

// What the screening spends on one shuffle before it goes on to the next: a count of positions,
// about half a second's search, so that the same seed screens the same deals on any machine and
// under any load. The time limit only guards against a machine far slower than any the game
// is played on.
inline constexpr std::uint64_t kScreeningPositionsPerShuffle = 200'000;
inline constexpr double kScreeningSecondsPerShuffle = 60;

// Tries the run's shuffles in their order from `firstShuffle` until the solver wins one within
// the budget; none when the work was cancelled first.
[[nodiscard]] std::optional<ScreenedDeal> ScreenNextDeal(const platform::RandomSource& shuffles,
                                                         std::uint64_t firstShuffle, std::int32_t drawMode,
                                                         const std::atomic<bool>& cancelled);

// "Winnable: solved in 87 moves".
[[nodiscard]] std::string WinnableLabelText(std::size_t moveCount);

// While the player asks for winnable deals only, keeps one deal screened ahead, off the frame
// loop, so that a new game starts at once with it; a table that starts with none ready deals as
// soon as the screening hands one back. The deal ahead and the count of shuffles tried outlive
// the scene, so that the same seed screens the same deals however fast the player asks; a
// reload cancels the screening under way, which the next scene starts again from the same
// shuffle.
class DealScreening : public platform::ComponentOf<DealScreening> {
 public:
  void Start() override;
  void Update() override;

  // The deal of this game, when it was screened.
  [[nodiscard]] const std::optional<ScreenedDeal>& dealt() const { return dealt_; }
  [[nodiscard]] bool IsScreening() const { return screening_; }
  [[nodiscard]] bool IsWaitingToDeal() const { return waitingToDeal_; }

  static inline std::optional<ScreenedDeal> ready;
  static inline std::uint64_t nextShuffle = 0;

  // Scene settings.
  platform::ObjectId label = platform::kNoObject;

 private:
  [[nodiscard]] bool TableScreensDeals() const;
  void StartScreening();
  void TakeScreened(ScreenedDeal deal);
  void Deal(ScreenedDeal deal);

  platform::BackgroundTicket ticket_;
  bool screening_ = false;
  bool waitingToDeal_ = false;
  std::optional<ScreenedDeal> dealt_;
};

}  // namespace klondike
