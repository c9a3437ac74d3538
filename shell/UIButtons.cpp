#include "shell/UIButtons.h"

#include "moves/UserInput.h"
#include "platform/AudioSource.h"
#include "platform/Scene.h"
#include "results/SaveSystem.h"
#include "results/ScoreKeeper.h"
#include "table/Solitaire.h"

namespace klondike {
namespace {

constexpr double kDoubleTapMessageHold = 0.2;

}  // namespace

void UIButtons::Start() {
  UItoggled = false;
  ui = scene().FindComponent<UserInput>();
  if (ui != nullptr && ui->audioSource == nullptr) {
    if (platform::GameObject* game = scene().Find("SolitaireGame"); game != nullptr) {
      ui->audioSource = game->GetComponent<platform::AudioSource>();
    }
  }
  SwitchCardSoundsBySetting();
}

// The sound setting is read when the scene is made: the table saves the record on its first
// frame, and a setting read only after that save would be lost.
void UIButtons::Awake() {
  if (std::optional<ScoreData> record = SaveSystem::LoadPlayer(engine()); record.has_value()) {
    Solitaire::volume = record->volume;
  }
}

void UIButtons::SwitchCardSoundsBySetting() {
  if (ui != nullptr && ui->audioSource != nullptr) {
    ui->audioSource->enabled = Solitaire::volume;
  }
}

platform::Task UIButtons::ShowDoubletapMessage() {
  return doubleTapFade_.Run(scene(), doubleTap, kDoubleTapMessageHold, [] { ScoreKeeper::firstTime = false; });
}

void UIButtons::AutoComplete() {
  if (isDirty || ui == nullptr) {
    return;
  }
  StartTask(ui->AutoComplete());
  isDirty = true;
}

}  // namespace klondike
