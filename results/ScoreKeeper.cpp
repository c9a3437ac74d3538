#include "results/ScoreKeeper.h"

#include <algorithm>

#include "cards/Selectable.h"
#include "platform/Engine.h"
#include "platform/Widgets.h"
#include "results/GameFile.h"
#include "results/GameFileKeeper.h"
#include "results/SaveSystem.h"
#include "results/TimeText.h"
#include "results/Timer.h"
#include "table/Solitaire.h"

namespace klondike {
namespace {

constexpr int kWinningSum = 51;
constexpr double kWinCheckInterval = 0.25;

}  // namespace

ScoreKeeper::~ScoreKeeper() {
  if (instance == this) {
    instance = nullptr;
  }
}

void ScoreKeeper::Awake() {
  if (instance != nullptr) {
    scene().Destroy(*this);
    return;
  }
  instance = this;
  solitaire = scene().FindComponent<Solitaire>();
  if (platform::GameObject* panel = scene().Find(winPanel); panel != nullptr) {
    panel->SetActive(false);
    anim_ = panel->GetComponent<platform::Animator>();
  }
  LoadScores();
  sortScores();
  SetScorePanel();
  SetStatisticsPanel();
  StartTask(checkWon());
}

void ScoreKeeper::LoadScores() {
  std::optional<ScoreData> record = SaveSystem::LoadPlayer(engine());
  if (!record.has_value()) {
    return;
  }
  time = std::move(record->times);
  // No game takes less than no time: only a damaged or foreign file holds a negative one.
  time.erase(std::remove_if(time.begin(), time.end(), [](std::int32_t seconds) { return seconds < 0; }), time.end());
  firstTime = record->firstTime;
  // Only a damaged file holds another draw mode; it plays, and is saved, as draw one.
  Solitaire::tripSplitter = record->cardMode1 == 3 ? 3 : 1;
}

// For integers any sort gives the exchange sort's order; this one costs no more than the file's
// length times the logarithm of the kept count.
void ScoreKeeper::sortScores() {
  const auto kept = time.begin() + static_cast<std::ptrdiff_t>(std::min(time.size(), kKeptBestTimes));
  std::partial_sort(time.begin(), kept, time.end());
  time.erase(kept, time.end());
}

void ScoreKeeper::SetScorePanel() {
  for (std::size_t row = 0; row < time.size() && row < placeNumbers.size() && row < scorePanels.size(); ++row) {
    SetText(placeNumbers[row], std::to_string(row + 1) + ".");
    SetText(scorePanels[row], TimeText(time[row]));
  }
}

void ScoreKeeper::SetStatisticsPanel() const {
  SetStatisticsColumn(drawOneStatistics, GameFile::statistics.Of(1));
  SetStatisticsColumn(drawThreeStatistics, GameFile::statistics.Of(3));
}

void ScoreKeeper::SetStatisticsColumn(const std::vector<platform::ObjectId>& cells, const ModeStatistics& mode) const {
  const std::optional<std::int32_t> winRate = mode.WinRate();
  const std::vector<std::string> texts{std::to_string(mode.played),
                                       std::to_string(mode.won),
                                       winRate.has_value() ? std::to_string(*winRate) + "%" : "-",
                                       std::to_string(mode.currentStreak),
                                       std::to_string(mode.bestStreak),
                                       mode.bestTime.has_value() ? TimeText(*mode.bestTime) : "-"};
  for (std::size_t cell = 0; cell < cells.size() && cell < texts.size(); ++cell) {
    SetText(cells[cell], texts[cell]);
  }
}

void ScoreKeeper::CountMove() {
  if (instance != nullptr) {
    instance->CountFirstMove();
  }
}

void ScoreKeeper::CountFirstMove() {
  if (countedDrawMode_.has_value()) {
    return;
  }
  countedDrawMode_ = Solitaire::tripSplitter;
  GameFile::statistics.CountPlayed(*countedDrawMode_);
  SetStatisticsPanel();
}

void ScoreKeeper::MarkCountedAsPlayed(std::int32_t drawMode) { countedDrawMode_ = drawMode; }

bool ScoreKeeper::IsGameInProgress() const { return countedDrawMode_.has_value() && !isDirty_ && !hasWon(); }

void ScoreKeeper::CountUnfinishedGameAsLost() {
  if (IsGameInProgress()) {
    GameFile::statistics.CountLost(*countedDrawMode_);
  }
  // The game is left: nothing more of it counts.
  countedDrawMode_.reset();
}

void ScoreKeeper::ResetStatistics() {
  GameFile::statistics.Reset();
  if (IsGameInProgress()) {
    GameFile::statistics.CountPlayed(*countedDrawMode_);
  }
  SetStatisticsPanel();
  GameFileKeeper::WriteChangeOf(scene());
}

void ScoreKeeper::SetText(platform::ObjectId object, const std::string& text) const {
  if (platform::GameObject* found = scene().Find(object); found != nullptr) {
    if (auto* widget = found->GetComponent<platform::Text>(); widget != nullptr) {
      widget->text = text;
    }
  }
}

void ScoreKeeper::OnApplicationLeaving() { SaveSystem::SavePlayer(engine()); }

platform::Task ScoreKeeper::checkWon() {
  while (true) {
    // A table hidden when the scene was made (behind the consent panel) is not found then.
    if (solitaire == nullptr) {
      solitaire = scene().FindComponent<Solitaire>();
    }
    if (hasWon() || isDirty_) {
      Won();
      isDirty_ = true;
      co_return;
    }
    co_await platform::Seconds(kWinCheckInterval);
  }
}

bool ScoreKeeper::hasWon() const {
  if (solitaire == nullptr) {
    return false;
  }
  int sum = 0;
  for (int foundation = 0; foundation < static_cast<int>(solitaire->topPos.size()); ++foundation) {
    if (const platform::GameObject* anchor = solitaire->TopAnchor(foundation); anchor != nullptr) {
      sum += anchor->RequireComponent<Selectable>().value;
    }
  }
  return sum > kWinningSum;
}

void ScoreKeeper::Won() {
  // A won game was played, even one whose moves no handler counted.
  CountFirstMove();
  GameFile::statistics.CountWon(*countedDrawMode_, Timer::ShownSeconds());
  SetStatisticsPanel();
  GameFileKeeper::WriteChangeOf(scene());
  SaveScore();
  const platform::GameObject* clock = scene().Find(Timer::timerText);
  const auto* clockText = clock != nullptr ? clock->GetComponent<platform::Text>() : nullptr;
  if (platform::GameObject* timeObject = scene().Find(winPanelTimer); timeObject != nullptr) {
    if (auto* text = timeObject->GetComponent<platform::Text>(); text != nullptr) {
      text->text = text->text.value() + " " + (clockText != nullptr ? clockText->text.value() : TimeText(Timer::ShownSeconds()));
    }
  }
  scene().SetActive(winPanel, true);
  if (anim_ != nullptr) {
    anim_->SetBool("do", true);
  }
  if (solitaire != nullptr && solitaire->audioSource != nullptr) {
    solitaire->audioSource->clip = tada;
    solitaire->audioSource->Play();
  }
}

// The time recorded is the one the clock shows, the game's own time: the application's running
// time would count every earlier game of the run too.
void ScoreKeeper::SaveScore() {
  firstTime = false;
  time.push_back(Timer::ShownSeconds());
  sortScores();
  SaveSystem::SavePlayer(engine());
}

}  // namespace klondike
