/*
 * Drives a complete game in the test's own process and reads its state back. The constructor
 * prepares the data directory, then the process-wide values, then the engine, and loads the scene
 * last, since the scene starts from all of these. Input goes through RunScript, which the tap and
 * press helpers feed with one or more script lines. Every frame this class runs passes through
 * RunFrame, so a check set with AfterEveryFrame sees them all. Only one game should live at a
 * time, because the values it sets are shared by the whole process.
 */
#include "tests/support/TableGame.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "analysis/DealScreening.h"
#include "app/InputScript.h"
#include "art/GameArt.h"
#include "app/ScriptRunner.h"
#include "app/StateDump.h"
#include "cards/CardName.h"
#include "cards/Selectable.h"
#include "moves/UserInput.h"
#include "mouse/UserInput1.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "results/GameFile.h"
#include "results/GameFileKeeper.h"
#include "results/ScoreKeeper.h"
#include "help/AdvertPlacements.h"
#include "scene/AdvertsScene.h"
#include "scene/TableScene.h"
#include "shell/PrivacyPolicyAgreement.h"
#include "shell/UIButtons.h"
#include "tests/support/SavedConsent.h"

namespace klondike {
namespace {

// The deal lays out a card a frame at the usual frame length; this many frames see it through
// with some to spare, and shorter frames take longer.
constexpr int kDealFrames = 40;
// Longer than any slide and than the double-tap window.
constexpr double kSettleSeconds = 0.4;
// Absorbs rounding in the summed frame times.
constexpr double kTimeTolerance = 1e-6;
// Gives work on other threads some real time to proceed while the frame loop polls for its result.
constexpr std::chrono::milliseconds kRealTimeBetweenWaitingFrames{1};

// These values outlive a game, so all of them are set each time, even those the setup does not
// name. Otherwise one test's leftovers would reach the next.
void SetProcessWideValues(std::int32_t drawMode, bool firstLaunch, bool winnableDealsOnly, bool resume) {
  Solitaire::tripSplitter = drawMode;
  DealScreening::ready.reset();
  DealScreening::nextShuffle = 0;
  Solitaire::volume = true;
  UIButtons::UItoggled = false;
  ScoreKeeper::instance = nullptr;
  ScoreKeeper::firstTime = firstLaunch;
  GameFile::statistics = Statistics{};
  GameFile::settings = GameSettings{};
  GameFile::settings.winnableDealsOnly = winnableDealsOnly;
  PrivacyPolicyAgreement::agreeTermsPressed = false;
  AdvertPlacements::firstGameOfRun = true;
  GameFileKeeper::resumeAtLaunch = resume;
}

// Describes the layout as the table stood before a move, in the form that Undo rebuilds from.
Move SnapshotOf(const TableLayout& layout) {
  Move snapshot;
  std::copy(layout.columns.begin(), layout.columns.end(), snapshot.bottoms.begin());
  std::copy(layout.foundations.begin(), layout.foundations.end(), snapshot.tops.begin());
  for (std::size_t column = 0; column < layout.columns.size(); ++column) {
    FaceUpFlags& flags = snapshot.faceUp[column];
    // The flags start with an extra false ahead of the cards, so the card at position p has flag p
    // + 1. Three cards with two face down give false, false, false, true.
    flags.push_back(false);
    for (std::size_t position = 0; position < layout.columns[column].size(); ++position) {
      flags.push_back(static_cast<int>(position) >= layout.faceDown[column]);
    }
  }
  for (const Pile& foundation : layout.foundations) {
    if (foundation.empty()) {
      snapshot.topValues.push_back(0);
      snapshot.topSuits.emplace_back();
    } else {
      // The first character of a card name is its suit and the rest its value. An empty foundation
      // gets value 0 and a default suit, which keeps both lists at one entry for each foundation.
      snapshot.topValues.push_back(ValueOfText(foundation.back().substr(1)).value_or(0));
      snapshot.topSuits.emplace_back(foundation.back().front());
    }
  }
  snapshot.deckCards = layout.stock;
  snapshot.onDisplay = layout.waste;
  // In draw three the discard pile is a place apart from the waste, so copying the waste into it
  // would list those cards twice.
  if (Solitaire::tripSplitter != 3) {
    snapshot.discardPile = layout.waste;
  }
  // An empty waste gives -0.2 and each card takes off another 0.2, so three cards give -0.8.
  snapshot.zOffset = -0.2F - 0.2F * static_cast<float>(layout.waste.size());
  return snapshot;
}

}  // namespace

// The front end needs the path of ownDataDirectory_, which is ready because members are
// initialised in the order of their declaration. That member has to stay declared ahead of
// frontEnd_.
TableGame::TableGame(GameSetup setup)
    : frontEnd_(setup.dataDirectory.value_or(ownDataDirectory_.path()).string(),
                platform::HeadlessFrontEnd::LogEcho::Silent),
      frameLength_(setup.frameLength), input_(setup.input) {
  if (setup.consent == Consent::Saved) {
    // Saved before the scene loads, so that the game finds the consent already on disk.
    SaveConsentUnlessSaved(setup.dataDirectory.value_or(ownDataDirectory_.path()), setup.drawMode, setup.firstLaunch);
  }
  SetProcessWideValues(setup.drawMode, setup.firstLaunch, setup.winnableDealsOnly, setup.resume);
  const RunSettings settings{
      .handler = input_, .deck = std::move(setup.deck), .seed = setup.seed, .adverts = setup.adverts};
  art::AddGameArt(frontEnd_.catalogue());
  // The builder captures the settings by value, because the engine that receives it lives on after
  // this local is gone.
  engine_ = std::make_unique<platform::Engine>(
      frontEnd_, [settings](platform::Scene& scene) { BuildTableSceneWith(scene, settings); });
  SetUpEngine(*engine_, settings);
  engine_->LoadScene();
}

TableGame::~TableGame() {
  // The engine goes first, so that anything its teardown may do to the shared values is
  // overwritten by the reset.
  engine_.reset();
  SetProcessWideValues(1, true, false, false);
}

std::vector<std::string> TableGame::CardObjectNames() const {
  std::vector<std::string> names;
  for (const platform::GameObject* card : engine_->scene().FindAllWithTag("Card")) {
    names.push_back(card->name());
  }
  return names;
}

void TableGame::RunFrame() {
  engine_->RunFrame(frameLength_);
  if (afterEveryFrame_) {
    afterEveryFrame_();
  }
}

void TableGame::FinishDeal() {
  // The table learns on its first frame whether it waits.
  RunFrame();
  // A scene without a DealScreening counts as not waiting. The wait has no time limit of its own.
  RunFramesUntil([this] {
    const auto* screening = scene().FindComponent<DealScreening>();
    return screening == nullptr || !screening->IsWaitingToDeal();
  });
  RunFrames(kDealFrames);
  // With short frames the fixed count may not be enough, so the table itself decides when the deal
  // is over.
  while (table().IsDealing()) {
    RunFrame();
  }
}

void TableGame::RunFramesUntil(const std::function<bool()>& done) {
  // The condition is tested before the first frame, so one that already holds runs no frame at
  // all.
  while (!done()) {
    std::this_thread::sleep_for(kRealTimeBetweenWaitingFrames);
    RunFrame();
  }
}

void TableGame::RunFrames(int count) {
  for (int frame = 0; frame < count; ++frame) {
    RunFrame();
  }
}

void TableGame::RunSeconds(double seconds) {
  const double until = engine_->clock().time() + seconds;
  // At 60 frames a second, 0.4 seconds is 24 frames. Without the tolerance, a sum that rounds to
  // just under the target would cost a 25th.
  while (engine_->clock().time() + kTimeTolerance < until) {
    RunFrame();
  }
}

void TableGame::Settle() { RunSeconds(kSettleSeconds); }

::testing::AssertionResult TableGame::RunScript(std::string_view script) {
  // The whole script is parsed before any of it runs, so a line that does not parse leaves the
  // game untouched.
  ParsedScript parsed = ParseInputScript(script, "script");
  if (!parsed.IsValid()) {
    return ::testing::AssertionFailure() << parsed.error;
  }
  ScriptRunner runner(*engine_, std::move(parsed.commands), "script",
                      [this](const std::string& path) { return WriteStateDump(*engine_, path); });
  ScriptRunner::Step step = ScriptRunner::Step::Finished;
  // The runner asks for one frame at a time until it has finished or failed; the last step tells
  // which, and a failure carries the runner's own message.
  while ((step = runner.PrepareFrame()) == ScriptRunner::Step::RunFrame) {
    RunFrame();
  }
  if (step == ScriptRunner::Step::Failed) {
    return ::testing::AssertionFailure() << runner.error();
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult TableGame::TapCard(std::string_view name) {
  return RunScript("tap-card " + std::string(name));
}

::testing::AssertionResult TableGame::DoubleTapCard(std::string_view name) {
  // Settling first keeps an earlier tap from pairing with the first of these two. Both taps then
  // go into one script, with no settling between them.
  Settle();
  const std::string line = "tap-card " + std::string(name) + "\n";
  return RunScript(line + line);
}

::testing::AssertionResult TableGame::TapObject(std::string_view name) {
  return RunScript("tap-object " + std::string(name));
}

::testing::AssertionResult TableGame::TapStock() { return TapObject("StockButton"); }

::testing::AssertionResult TableGame::Press(std::string_view control) {
  return RunScript("press " + std::string(control));
}

::testing::AssertionResult TableGame::GiveConsent() {
  return RunScript("press consent-privacy\npress consent-support\npress consent-ads\npress consent-finish");
}

void TableGame::LayOutTable(const TableLayout& layout) {
  FinishDeal();
  // The snapshot goes on top of the move list and is taken back at once, so the game's own undo
  // code builds the position. The deal has to be over by then, or it would go on laying cards onto
  // the new table.
  handler().moves.push_back(SnapshotOf(layout));
  handler().Undo();
  table().SortDeckIntoTrips();
  RunFrames(1);
}

Solitaire& TableGame::table() const { return *engine_->scene().FindComponent<Solitaire>(); }

UserInput& TableGame::handler() const { return *engine_->scene().FindComponent<UserInput>(); }

UserInput1& TableGame::mouseHandler() const { return *engine_->scene().FindComponent<UserInput1>(); }

const Pile& TableGame::Column(int column) const { return *table().ColumnPile(column); }

const Pile& TableGame::Foundation(int foundation) const { return *table().FoundationPile(foundation); }

const Selectable& TableGame::FoundationAnchor(int foundation) const {
  return *table().TopAnchor(foundation)->GetComponent<Selectable>();
}

platform::GameObject* TableGame::CardObject(std::string_view name) const {
  return engine_->scene().FindNamedWithTag(name, "Card");
}

const Selectable& TableGame::Record(std::string_view name) const {
  const platform::GameObject* card = CardObject(name);
  if (card == nullptr) {
    ADD_FAILURE() << "there is no card object " << name;
    // Static, because a reference to it is returned. ADD_FAILURE does not end the test, so the
    // caller carries on with this default record.
    static const Selectable kNoRecord;
    return kNoRecord;
  }
  return *card->GetComponent<Selectable>();
}

platform::Vector3 TableGame::PositionOf(std::string_view objectName) const {
  // Cards are tried first, so a card wins over another object of the same name.
  if (const platform::GameObject* card = CardObject(objectName); card != nullptr) {
    return card->position();
  }
  if (const platform::GameObject* object = engine_->scene().Find(objectName); object != nullptr) {
    return object->position();
  }
  ADD_FAILURE() << "there is no object " << objectName;
  return {};
}

std::optional<std::string> TableGame::SelectionName() const {
  const platform::GameObject* selection = IsMouseGame() ? mouseHandler().Selection() : handler().Selection();
  // A handler may have something other than a card selected; that is reported as no selection.
  if (selection == nullptr || !selection->CompareTag("Card")) {
    return std::nullopt;
  }
  return selection->name();
}

bool TableGame::IsShown(std::string_view objectName) const {
  // The search includes hidden objects, but the answer is the same false for an object that is
  // hidden and one that does not exist.
  const platform::GameObject* object = engine_->scene().FindEvenIfHidden(objectName);
  return object != nullptr && object->activeInHierarchy();
}

std::string TableGame::TextOf(std::string_view objectName) const {
  const platform::GameObject* object = engine_->scene().FindEvenIfHidden(objectName);
  const auto* text = object != nullptr ? object->GetComponent<platform::Text>() : nullptr;
  // The marker stands for a missing object as well as for an object without a text widget, so
  // neither can be mistaken for an empty text.
  return text != nullptr ? text->text.value() : "(none)";
}

std::ptrdiff_t TableGame::CountLogLines(std::string_view line) const {
  const auto& lines = engine_->log().lines().entries();
  // Matches whole lines, not parts of them, among the entries the log still keeps.
  return std::count(lines.begin(), lines.end(), line);
}

std::size_t TableGame::LogSize() const { return engine_->log().lines().added(); }

std::vector<std::string> TableGame::LogSince(std::size_t mark) const { return engine_->log().lines().Since(mark); }

nlohmann::json TableGame::Dump() const { return DumpState(*engine_); }

}  // namespace klondike
