/*
 * Searches shuffles for a deal the solver can win, on a background worker, and deals it on the
 * table. Start uses the deal kept in `ready` when it fits the current draw mode, and otherwise
 * leaves the table waiting; Update starts a job whenever no deal is kept and none is being
 * screened. The result comes back through TakeScreened, which deals it to a waiting table or keeps
 * it. `ready` and `nextShuffle` are static, so they carry over from one scene's component to the
 * next.
 */
#include "analysis/DealScreening.h"

#include <functional>

#include "moves/UserInput.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "table/Shuffle.h"

namespace klondike {
namespace {

class ScreeningJob : public platform::BackgroundJob {
 public:
  using HandBackTo = std::function<void(ScreenedDeal)>;

  ScreeningJob(const platform::RandomSource& shuffles, std::uint64_t firstShuffle, std::int32_t drawMode,
               HandBackTo handBack)
      : shuffles_(shuffles), firstShuffle_(firstShuffle), drawMode_(drawMode), handBack_(std::move(handBack)) {}

  // A single step does the whole screening, so cancelling works through the flag passed down to
  // the search, not between steps.
  bool Step(const std::atomic<bool>& cancelled) override {
    screened_ = ScreenNextDeal(shuffles_, firstShuffle_, drawMode_, cancelled);
    return false;
  }

  void HandBack() override {
    // Nothing is screened when the work was cancelled first; the callback is then not called and
    // `nextShuffle` stays where it was.
    if (screened_.has_value()) {
      handBack_(std::move(*screened_));
    }
  }

 private:
  platform::RandomSource shuffles_;
  std::uint64_t firstShuffle_;
  std::int32_t drawMode_;
  HandBackTo handBack_;
  std::optional<ScreenedDeal> screened_;
};

}  // namespace

std::optional<ScreenedDeal> ScreenNextDeal(const platform::RandomSource& shuffles, std::uint64_t firstShuffle,
                                           std::int32_t drawMode, const std::atomic<bool>& cancelled) {
  for (std::uint64_t shuffle = firstShuffle; !cancelled.load(); ++shuffle) {
    platform::RandomGenerator generator = shuffles.ShuffleGenerator(shuffle);
    Pile order = GenerateDeck();
    ShuffleWith(order, generator);
    const solver::Position start = solver::DealtPosition(solver::CardsNamed(order).value(), drawMode);
    const solver::Answer answer = solver::Solve(
        start, {.seconds = kScreeningSecondsPerShuffle, .positions = kScreeningPositionsPerShuffle, .cancel = &cancelled});
    if (answer.outcome == solver::Outcome::Won) {
      return ScreenedDeal{std::move(order), drawMode, solver::ExpandDraws(start, answer.moves).size(), shuffle};
    }
  }
  return std::nullopt;
}

std::string WinnableLabelText(std::size_t moveCount) {
  return "Winnable: solved in " + std::to_string(moveCount) + " moves";
}

bool DealScreening::TableScreensDeals() const {
  const auto* table = gameObject().GetComponent<Solitaire>();
  return table != nullptr && table->DealsAreScreened();
}

void DealScreening::Start() {
  if (!TableScreensDeals()) {
    return;
  }
  // A deal kept for another draw mode is dropped below, and its shuffle is not tried again: if it
  // came from shuffle 4, the screening goes on from 5.
  if (ready.has_value() && ready->drawMode == Solitaire::tripSplitter) {
    // Emptying `ready` here is what lets Update start screening the following deal.
    Deal(*std::exchange(ready, std::nullopt));
    return;
  }
  ready.reset();
  waitingToDeal_ = true;
}

void DealScreening::Update() {
  if (TableScreensDeals() && !ready.has_value() && !screening_) {
    StartScreening();
  }
}

void DealScreening::StartScreening() {
  screening_ = true;
  platform::Scene& owner = scene();
  const platform::ObjectId self = gameObject().id();
  // The callback holds the object's id and looks it up again, so a deal that arrives after the
  // object or its component is gone is dropped.
  ticket_ = engine().backgroundWorker().Start(std::make_unique<ScreeningJob>(
      engine().random(), nextShuffle, Solitaire::tripSplitter, [&owner, self](ScreenedDeal deal) {
        if (platform::GameObject* object = owner.Find(self); object != nullptr) {
          if (auto* screening = object->GetComponent<DealScreening>(); screening != nullptr) {
            screening->TakeScreened(std::move(deal));
          }
        }
      }));
}

void DealScreening::TakeScreened(ScreenedDeal deal) {
  screening_ = false;
  // A screening that started at shuffle 3 and won at 5 is followed by one that starts at 6.
  nextShuffle = deal.shuffle + 1;
  if (waitingToDeal_ && deal.drawMode == Solitaire::tripSplitter) {
    waitingToDeal_ = false;
    Deal(std::move(deal));
    return;
  }
  ready = std::move(deal);
}

// A tap on the empty stock while the table waited may have left a snapshot of the empty table in
// the history; the new deal begins a history of its own.
void DealScreening::Deal(ScreenedDeal deal) {
  if (auto* input = gameObject().GetComponent<UserInput>(); input != nullptr) {
    input->moves.clear();
  }
  if (platform::GameObject* shown = scene().Find(label); shown != nullptr) {
    if (auto* text = shown->GetComponent<platform::Text>(); text != nullptr) {
      text->text = WinnableLabelText(deal.moveCount);
    }
    shown->SetActive(true);
  }
  if (auto* table = gameObject().GetComponent<Solitaire>(); table != nullptr) {
    // Must come before the move below, which takes the order out of `deal`.
    table->PlayCardsInOrder(deal.order);
  }
  dealt_ = std::move(deal);
}

}  // namespace klondike
