#pragma once

#include <cstdint>
#include <string>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/MessageFade.h"
#include "platform/Task.h"
#include "platform/Vector3.h"

namespace klondike {

class Solitaire;
class UserInput;

// The game's controls outside the table: the menu and the panels it opens, the sound and music
// switches, the draw mode, restart and play again with the question before a game in progress is
// left, the reset of the statistics, the web pages, and the first launch's double-tap message.
class UIButtons : public platform::ComponentOf<UIButtons> {
 public:
  // The menu panel is open: the touch handler counts no taps meanwhile.
  static inline bool UItoggled = false;

  void Awake() override;
  void Start() override;
  // The back key (Escape, or a phone's back button), and the keyboard's answers to the abandon
  // question: N or F2 again for yes, the back key for no.
  void Update() override;

  void ToggleMenuButton();
  void ToggleScorePanel();
  void TogglePrivacyPolicyPanel();
  void ToggleRateAppPanel();
  // Opens the panel that tells where the game went wrong, which starts the search, or closes it.
  void ToggleLossPanel();
  // The loss panel's control: undoes back to just before the losing move and closes the panels.
  void UndoToBeforeLosingMove();
  // Flips the setting; it takes effect with the next new game.
  void ToggleWinnableDeals();
  // Switches the card sounds off or on; the setting reaches the save file with the next save.
  void toggleSound();
  // Switches the music off or on; the card sounds stay as they are.
  void toggleMusic();
  // Each deals a new game in its draw mode, over a game in progress only once the player has
  // answered the question to abandon it.
  void Toggle1Card();
  void Toggle3Card();
  void NewGame();
  // The answers to "Abandon this game?".
  void ConfirmAbandon();
  void CancelAbandon();
  // The score panel's reset, behind a question of its own.
  void AskToResetStatistics();
  void ConfirmResetStatistics();
  void CancelResetStatistics();
  // Counts a game left unfinished as lost, saves the record and loads the scene again, which
  // deals a new game. It asks nothing: the callers ask first where a question is due.
  void ResetScene();
  void PlayAgain();
  void openURL();
  void RateTheApp(const std::string& URL);

  // The first launch's message about double taps: fades in, holds, fades out, and clears the
  // first-launch flag.
  [[nodiscard]] platform::Task ShowDoubletapMessage();
  // In one start of six, opens (or closes) the rate-the-app panel about five seconds later.
  [[nodiscard]] platform::Task DisplayRateAppPanel();

  // The auto-complete button: starts the touch handler's auto-complete as a task of this
  // object, once a game.
  void AutoComplete();

  // Scene settings.
  platform::ObjectId doubleTap = platform::kNoObject;
  platform::ObjectId winPanel = platform::kNoObject;
  platform::ObjectId menuPanel = platform::kNoObject;
  platform::ObjectId policyPanel = platform::kNoObject;
  platform::ObjectId ScorePanel = platform::kNoObject;
  platform::Picture soundOff;
  // The sound button's image.
  platform::ObjectId sound = platform::kNoObject;
  platform::Picture soundOn;
  // The draw-three and draw-one toggles.
  platform::ObjectId Card3 = platform::kNoObject;
  platform::ObjectId Card1 = platform::kNoObject;
  platform::ObjectId rateAppPanel = platform::kNoObject;
  platform::ObjectId lossPanel = platform::kNoObject;
  // The menu row of the winnable-deals setting, whose label tells the setting.
  platform::ObjectId winnableToggle = platform::kNoObject;
  platform::ObjectId abandonPanel = platform::kNoObject;
  platform::ObjectId resetStatisticsPanel = platform::kNoObject;
  // The music button's image.
  platform::ObjectId music = platform::kNoObject;
  platform::Picture musicOn;
  platform::Picture musicOff;

  UserInput* ui = nullptr;
  Solitaire* sol = nullptr;
  // The menu panel's local scale on the first frame; a closed panel goes back to it.
  platform::Vector3 defScale{1, 1, 1};
  // The auto-complete button has started its task.
  bool isDirty = false;

 private:
  void SwitchCardSoundsBySetting();
  void ApplySavedRecord();
  void ShowSoundPicture(bool on) const;
  void ShowWinnableSetting() const;
  void ShowMusicPicture(bool on) const;
  void SwitchMusicBySetting() const;
  // Sets the draw toggles to the draw mode in force.
  void ShowDrawMode() const;
  void AskBeforeDealing(std::int32_t drawMode);
  void DealNewGame(std::int32_t drawMode);
  void SetToggle(platform::ObjectId toggle, bool on) const;
  [[nodiscard]] bool IsShown(platform::ObjectId panel) const;
  void SetShown(platform::ObjectId panel, bool shown) const;
  // Flips a panel opened from the menu and plays its animation.
  void TogglePanel(platform::ObjectId panel);
  void PlayPanelAnimation(platform::ObjectId panel) const;
  void ResetScale(platform::ObjectId panel) const;
  void ClearTopValues();
  void RemoveOutgoingCards() const;
  void DealInOutgoingScene() const;
  // Closes the panel in front, or opens the menu when none is open.
  void GoBack();

  platform::MessageFade doubleTapFade_;
  // The draw mode of the new game that waits for the answer to the abandon question.
  std::int32_t pendingDrawMode_ = 1;
  std::int64_t abandonAskedFrame_ = 0;
};

}  // namespace klondike
