/*
 * Holds the game back until consent is given. Awake takes the answer from the saved record: with
 * consent it shows the main object and switches its own panel off, without it the main object is
 * hidden and Update keeps the finish button in step with the three boxes until CompleteButton
 * runs.
 */
#include "shell/PrivacyPolicyAgreement.h"

#include "platform/Engine.h"
#include "platform/Widgets.h"
#include "results/SaveSystem.h"
#include "shell/UIButtons.h"
#include "shell/WebPages.h"

namespace klondike {

void PrivacyPolicyAgreement::Awake() {
  const std::optional<ScoreData> record = SaveSystem::LoadPlayer(engine());
  // A missing record counts as no consent, the same as a record that says so.
  agreeTermsPressed = record.has_value() && record->consent;
  if (agreeTermsPressed) {
    Show(main, true);
    gameObject().SetActive(false);
  } else {
    Show(main, false);
  }
}

void PrivacyPolicyAgreement::Update() {
  engine().log().Write(agreeTermsPressed ? "True" : "False");
  if (agreeTermsPressed) {
    SetFinishInteractable(true);
    return;
  }
  // Worked out afresh each frame, so clearing a box after all three were ticked disables the
  // button again.
  showButton = privacy && support && adPurposes;
  SetFinishInteractable(showButton);
}

void PrivacyPolicyAgreement::CompleteButton() {
  agreeTermsPressed = true;
  Show(main, true);
  if (auto* buttons = scene().FindComponent<UIButtons>(); buttons != nullptr) {
    // The task is started on the UIButtons component, not on this one, whose panel is hidden just
    // below.
    buttons->StartTask(buttons->ShowDoubletapMessage());
  }
  Show(agreementPanel, false);
  SaveSystem::SavePlayer(engine());
}

void PrivacyPolicyAgreement::openURL() { engine().OpenUrl(engine().OwnPageAddress(kPrivacyPolicyPage)); }

void PrivacyPolicyAgreement::Show(platform::ObjectId object, bool shown) const { scene().SetActive(object, shown); }

void PrivacyPolicyAgreement::SetFinishInteractable(bool interactable) const {
  if (platform::GameObject* button = scene().Find(finishButton); button != nullptr) {
    if (auto* widget = button->GetComponent<platform::Button>(); widget != nullptr) {
      widget->interactable = interactable;
    }
  }
}

}  // namespace klondike
