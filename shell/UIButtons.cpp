/*
 * Runs the controls around the table: panels, settings and new games. A request for a new game
 * goes through AskBeforeDealing, then, at once or after ConfirmAbandon, through DealNewGame to
 * ResetScene, which saves and reloads the scene. The reload brings new components, so the draw
 * mode and the sound setting are kept in static fields of Solitaire, and Start sets toggles,
 * pictures and labels from the settings in force. Update passes back keys to GoBack, which closes
 * one thing per press. Panels are looked up by id at each use, and a missing one counts as not
 * shown.
 */
#include "shell/UIButtons.h"

#include <array>

#include "analysis/LossAnalysis.h"
#include "cards/Selectable.h"
#include "cards/UpdateSprite.h"
#include "moves/UserInput.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "results/GameFile.h"
#include "results/GameFileKeeper.h"
#include "results/SaveSystem.h"
#include "results/ScoreKeeper.h"
#include "shell/Pupal.h"
#include "shell/WebPages.h"
#include "table/Solitaire.h"

namespace klondike {
namespace {

constexpr double kDoubleTapHold = 0.2;
constexpr int kRateAppChances = 6;
constexpr double kRateAppCountdown = 5;
constexpr std::array<std::string_view, 2> kBackKeys{"Escape", "AC Back"};
// The keyboard's new-game keys, which answer yes to the question they asked.
constexpr std::array<std::string_view, 2> kNewGameKeys{"N", "F2"};

}  // namespace

// The sound setting is read when the scene is made: the table saves the record on its first
// frame, and a setting read only after that save would be lost.
void UIButtons::Awake() {
  if (std::optional<ScoreData> record = SaveSystem::LoadPlayer(engine()); record.has_value()) {
    Solitaire::volume = record->volume;
  }
}

void UIButtons::Start() {
  // Static, so it would otherwise carry over from a scene that was left with its menu open.
  UItoggled = false;
  SetShown(doubleTap, false);
  ui = scene().FindComponent<UserInput>();
  // A source already set on the touch handler is kept; the game object's own source merely fills
  // the gap.
  if (ui != nullptr && ui->audioSource == nullptr) {
    if (platform::GameObject* game = scene().Find("SolitaireGame"); game != nullptr) {
      ui->audioSource = game->GetComponent<platform::AudioSource>();
    }
  }
  sol = scene().FindComponent<Solitaire>();
  // Must come before the sound lines below, which read the volume this call may change.
  ApplySavedRecord();
  SwitchCardSoundsBySetting();
  ShowSoundPicture(Solitaire::volume);
  ShowMusicPicture(GameFile::settings.music);
  ShowWinnableSetting();
  if (const platform::GameObject* menu = scene().Find(menuPanel); menu != nullptr) {
    defScale = menu->localScale();
  }
  ShowDrawMode();
  if (ScoreKeeper::firstTime) {
    StartTask(ShowDoubletapMessage());
  }
}

void UIButtons::ShowDrawMode() const {
  // Any mode other than 3 is shown as draw one.
  if (Solitaire::tripSplitter == 3) {
    SetToggle(Card3, true);
  } else {
    SetToggle(Card3, false);
    SetToggle(Card1, true);
  }
}

void UIButtons::ApplySavedRecord() {
  std::optional<ScoreData> record = SaveSystem::LoadPlayer(engine());
  if (!record.has_value()) {
    return;
  }
  Solitaire::volume = record->volume;
  if (ScoreKeeper* keeper = ScoreKeeper::instance; keeper != nullptr) {
    // The record is a local copy, so its times can be moved out rather than copied. They are
    // sorted before the score panel is filled from the keeper.
    keeper->time = std::move(record->times);
    keeper->sortScores();
    keeper->SetScorePanel();
  }
}

void UIButtons::Update() {
  const platform::Input& input = engine().input();
  // Back keys are looked at first and end the update, so a frame with both Escape and N pressed
  // keeps the game instead of abandoning it.
  for (const std::string_view key : kBackKeys) {
    if (input.GetKeyDown(key)) {
      GoBack();
      return;
    }
  }
  // The key that asked, on the frame it asked, is no answer yet.
  if (IsShown(abandonPanel) && abandonAskedFrame_ < engine().clock().frame()) {
    for (const std::string_view key : kNewGameKeys) {
      if (input.GetKeyDown(key)) {
        ConfirmAbandon();
        return;
      }
    }
  }
}

void UIButtons::GoBack() {
  // A question stands in front of everything; going back from it keeps things as they were.
  if (IsShown(abandonPanel)) {
    CancelAbandon();
    return;
  }
  if (IsShown(resetStatisticsPanel)) {
    CancelResetStatistics();
    return;
  }
  // The panels opened from the menu lie over it, the last made in front.
  for (const platform::ObjectId panel : {lossPanel, rateAppPanel, policyPanel, ScorePanel}) {
    // Returns after the first open panel, so with the loss panel over the score panel one press
    // closes the loss panel and the next closes the score panel.
    if (IsShown(panel)) {
      TogglePanel(panel);
      return;
    }
  }
  // The menu opens only where its button shows.
  if (IsShown(menuPanel) || engine().FindControl("menu") != nullptr) {
    ToggleMenuButton();
  }
}

void UIButtons::SwitchCardSoundsBySetting() {
  if (ui != nullptr && ui->audioSource != nullptr) {
    ui->audioSource->enabled = Solitaire::volume;
  }
}

void UIButtons::ShowSoundPicture(bool on) const {
  if (const platform::GameObject* image = scene().Find(sound); image != nullptr) {
    if (auto* widget = image->GetComponent<platform::Image>(); widget != nullptr) {
      widget->sprite = on ? soundOn : soundOff;
    }
  }
}

void UIButtons::ShowMusicPicture(bool on) const {
  if (const platform::GameObject* image = scene().Find(music); image != nullptr) {
    if (auto* widget = image->GetComponent<platform::Image>(); widget != nullptr) {
      widget->sprite = on ? musicOn : musicOff;
    }
  }
}

void UIButtons::SwitchMusicBySetting() const {
  if (Pupal* player = scene().FindComponent<Pupal>(); player != nullptr) {
    player->SetPlaying(GameFile::settings.music);
  }
}

void UIButtons::SetToggle(platform::ObjectId toggle, bool on) const {
  if (const platform::GameObject* object = scene().Find(toggle); object != nullptr) {
    if (auto* widget = object->GetComponent<platform::Toggle>(); widget != nullptr) {
      widget->SetIsOn(on);
    }
  }
}

bool UIButtons::IsShown(platform::ObjectId panel) const {
  const platform::GameObject* object = scene().Find(panel);
  // Asks for the state in the hierarchy: a panel that is switched on under a hidden parent counts
  // as not shown.
  return object != nullptr && object->activeInHierarchy();
}

void UIButtons::SetShown(platform::ObjectId panel, bool shown) const { scene().SetActive(panel, shown); }

void UIButtons::PlayPanelAnimation(platform::ObjectId panel) const {
  if (const platform::GameObject* object = scene().Find(panel); object != nullptr) {
    if (auto* animator = object->GetComponent<platform::Animator>(); animator != nullptr) {
      // The parameter follows the panel's present state, so callers change that state first and
      // play the animation afterwards.
      animator->SetBool(platform::Animator::kOpenParameter, object->activeInHierarchy());
    }
  }
}

void UIButtons::ResetScale(platform::ObjectId panel) const {
  if (platform::GameObject* object = scene().Find(panel); object != nullptr) {
    object->SetLocalScale(defScale);
  }
}

// The flag is read back after the flip, so it tells whether the menu really shows and not merely
// what was asked for. The policy and score panels are closed whichever way the menu goes, so
// neither stays open without it.
void UIButtons::ToggleMenuButton() {
  ResetScale(menuPanel);
  SetShown(menuPanel, !IsShown(menuPanel));
  UItoggled = IsShown(menuPanel);
  SetShown(policyPanel, false);
  SetShown(ScorePanel, false);
  PlayPanelAnimation(menuPanel);
  if (!IsShown(menuPanel)) {
    ResetScale(menuPanel);
  }
}

void UIButtons::TogglePanel(platform::ObjectId panel) {
  SetShown(panel, !IsShown(panel));
  PlayPanelAnimation(panel);
  if (!IsShown(panel)) {
    // A closed panel gets the scale that Start read from the menu panel, not one of its own, so
    // the panels toggled here need to share the menu's scale.
    ResetScale(panel);
  }
}

void UIButtons::ToggleScorePanel() { TogglePanel(ScorePanel); }

void UIButtons::TogglePrivacyPolicyPanel() { TogglePanel(policyPanel); }

void UIButtons::ToggleRateAppPanel() { TogglePanel(rateAppPanel); }

void UIButtons::ToggleLossPanel() {
  TogglePanel(lossPanel);
  // Tested after the flip, so the search starts on opening and not on closing.
  if (auto* analysis = scene().FindComponent<LossAnalysis>(); analysis != nullptr && IsShown(lossPanel)) {
    analysis->Analyse();
  }
}

void UIButtons::UndoToBeforeLosingMove() {
  auto* analysis = scene().FindComponent<LossAnalysis>();
  // When the undo is refused, the panels stay as they are. After a successful one each open panel
  // is closed through its usual path: CancelAbandon also puts the draw toggles right, and
  // ToggleMenuButton clears UItoggled, so that taps count again.
  if (analysis == nullptr || !analysis->UndoToBeforeLosingMove()) {
    return;
  }
  if (IsShown(abandonPanel)) {
    CancelAbandon();
  }
  if (IsShown(lossPanel)) {
    TogglePanel(lossPanel);
  }
  if (IsShown(menuPanel)) {
    ToggleMenuButton();
  }
}

void UIButtons::ToggleWinnableDeals() {
  GameFile::settings.winnableDealsOnly = !GameFile::settings.winnableDealsOnly;
  ShowWinnableSetting();
  GameFileKeeper::WriteChangeOf(scene());
}

void UIButtons::ShowWinnableSetting() const {
  if (const platform::GameObject* row = scene().Find(winnableToggle); row != nullptr) {
    if (auto* label = row->GetComponent<platform::Text>(); label != nullptr) {
      label->text = GameFile::settings.winnableDealsOnly ? "Winnable deals only: on" : "Winnable deals only: off";
    }
  }
}

void UIButtons::toggleSound() {
  if (ui == nullptr || ui->audioSource == nullptr) {
    return;
  }
  // The new state is taken from the source itself and then copied to the picture and the setting,
  // which keeps all three alike. Without a source nothing changes, the setting included.
  const bool on = !ui->audioSource->enabled;
  ui->audioSource->enabled = on;
  ShowSoundPicture(on);
  Solitaire::volume = on;
}

void UIButtons::toggleMusic() {
  GameFile::settings.music = !GameFile::settings.music;
  ShowMusicPicture(GameFile::settings.music);
  SwitchMusicBySetting();
  GameFileKeeper::WriteChangeOf(scene());
}

void UIButtons::Toggle1Card() {
  // Pressing the toggle of the mode already in force deals nothing; NewGame is the way to a fresh
  // deal in the same mode.
  if (Solitaire::tripSplitter != 1) {
    AskBeforeDealing(1);
  }
}

void UIButtons::Toggle3Card() {
  if (Solitaire::tripSplitter != 3) {
    AskBeforeDealing(3);
  }
}

void UIButtons::NewGame() { AskBeforeDealing(Solitaire::tripSplitter); }

// A won game, or one without a move yet, loses nothing by a new deal and is not asked about.
void UIButtons::AskBeforeDealing(std::int32_t drawMode) {
  const ScoreKeeper* keeper = ScoreKeeper::instance;
  if (keeper == nullptr || !keeper->IsGameInProgress()) {
    DealNewGame(drawMode);
    return;
  }
  // The wanted mode waits here while Solitaire::tripSplitter keeps the running game's. If draw
  // three is pressed in a draw-one game, this holds 3 and tripSplitter stays 1: a yes deals with
  // 3, a no makes ShowDrawMode show 1 again.
  pendingDrawMode_ = drawMode;
  // Lets Update tell the asking key press from an answer: a question asked in frame 100 can be
  // confirmed by N or F2 from frame 101 on.
  abandonAskedFrame_ = engine().clock().frame();
  SetShown(abandonPanel, true);
  PlayPanelAnimation(abandonPanel);
  // The search is started for this question too, because UndoToBeforeLosingMove may be used while
  // it is open.
  if (auto* analysis = scene().FindComponent<LossAnalysis>(); analysis != nullptr) {
    analysis->Analyse();
  }
}

void UIButtons::DealNewGame(std::int32_t drawMode) {
  // Set before the reset, since the scene loaded next takes its draw mode from this static field.
  Solitaire::tripSplitter = drawMode;
  ResetScene();
}

void UIButtons::ConfirmAbandon() {
  SetShown(abandonPanel, false);
  DealNewGame(pendingDrawMode_);
}

// The game goes on as it was, in its own draw mode: a draw toggle pressed on the way here shows
// that mode again.
void UIButtons::CancelAbandon() {
  SetShown(abandonPanel, false);
  ShowDrawMode();
}

void UIButtons::AskToResetStatistics() {
  SetShown(resetStatisticsPanel, true);
  PlayPanelAnimation(resetStatisticsPanel);
}

void UIButtons::ConfirmResetStatistics() {
  SetShown(resetStatisticsPanel, false);
  if (ScoreKeeper* keeper = ScoreKeeper::instance; keeper != nullptr) {
    keeper->ResetStatistics();
  }
}

void UIButtons::CancelResetStatistics() { SetShown(resetStatisticsPanel, false); }

// The order matters: the loss is counted before the record is saved, or this save would miss it,
// and the save comes before the reload. What follows ReloadScene still works on the outgoing
// scene's objects, which last until the end of the frame.
void UIButtons::ResetScene() {
  if (ScoreKeeper* keeper = ScoreKeeper::instance; keeper != nullptr) {
    keeper->CountUnfinishedGameAsLost();
  }
  UItoggled = false;
  SaveSystem::SavePlayer(engine());
  if (auto* keeper = scene().FindComponent<GameFileKeeper>(); keeper != nullptr) {
    keeper->StartAfresh();
  }
  engine().ReloadScene();
  if (ui != nullptr) {
    SetShown(ui->autoCompleteButton, false);
  }
  RemoveOutgoingCards();
  ClearTopValues();
  DealInOutgoingScene();
}

void UIButtons::RemoveOutgoingCards() const {
  for (UpdateSprite* view : scene().FindComponents<UpdateSprite>()) {
    scene().Destroy(view->gameObject());
  }
}

// The outgoing scene goes at the end of this frame, and the deal with it: the deal's first
// step only waits, so it makes no card object, and its shuffle sound is kept silent, so that
// nothing of this deal is heard or seen. The new scene deals the game that is played.
void UIButtons::DealInOutgoingScene() const {
  if (sol == nullptr) {
    return;
  }
  if (sol->audioSource != nullptr) {
    sol->audioSource->enabled = false;
  }
  sol->PlayCards();
}

void UIButtons::PlayAgain() {
  // Goes straight to the reset without the abandon question, as this control belongs to the win
  // panel.
  SetShown(winPanel, false);
  ResetScene();
}

void UIButtons::ClearTopValues() {
  if (sol != nullptr) {
    sol->tripsOnDisplay.clear();
  }
  for (Selectable* record : scene().FindComponents<Selectable>()) {
    // Other Selectable objects keep their suit and value; those tagged Top go back to no suit and
    // value 0.
    if (record->gameObject().CompareTag("Top")) {
      record->suit.reset();
      record->value = 0;
    }
  }
}

void UIButtons::openURL() { engine().OpenUrl(engine().OwnPageAddress(kPrivacyPolicyPage)); }

void UIButtons::RateTheApp(const std::string& URL) { engine().OpenUrl(URL); }

platform::Task UIButtons::ShowDoubletapMessage() {
  return doubleTapFade_.Run(scene(), doubleTap, kDoubleTapHold, [] { ScoreKeeper::firstTime = false; });
}

platform::Task UIButtons::DisplayRateAppPanel() {
  // The draw is one of 0 to 5 and the single value 1 goes on, which makes the one start in six.
  if (engine().random().NewGenerator().Range(0, kRateAppChances) != 1) {
    co_return;
  }
  double countdown = kRateAppCountdown;
  countdown -= engine().clock().deltaTime();
  co_await platform::NextFrame();
  // Counts frame time and gives up control after each step, so the game runs on meanwhile. With
  // frames of 0.25 seconds the countdown goes 4.75, 4.5 and so on, reaching 0 after 20 frames, the
  // first of them taken off before the loop.
  while (countdown > 0) {
    countdown -= engine().clock().deltaTime();
    co_await platform::NextFrame();
  }
  ToggleRateAppPanel();
}

void UIButtons::AutoComplete() {
  // The flag belongs to the component and is not cleared here, so a second press does nothing
  // until a reload brings a new component. Without a touch handler it stays unset.
  if (isDirty || ui == nullptr) {
    return;
  }
  StartTask(ui->AutoComplete());
  isDirty = true;
}

}  // namespace klondike
