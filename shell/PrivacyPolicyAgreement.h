#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace klondike {

// The consent gate: until the player has ticked the three agreements and pressed finish, the
// game's main object stays hidden behind the agreement panel. The component lives on the panel.
class PrivacyPolicyAgreement : public platform::ComponentOf<PrivacyPolicyAgreement> {
 public:
  // The player has agreed to the privacy terms.
  static inline bool agreeTermsPressed = false;

  void Awake() override;
  // Keeps the finish button pressable only while all three boxes are ticked.
  void Update() override;

  // The three checkboxes: each flips its own box and nothing else; the finish button follows
  // on the next frame.
  void PrivacyPolictyButton() { privacy = !privacy; }
  void SupportButton() { support = !support; }
  void AdServicesButton() { adPurposes = !adPurposes; }
  // Records the consent, shows the game, starts the double-tap message, hides the panel, and
  // saves the record at once, so that a run ended before the next save keeps the consent.
  void CompleteButton();
  void openURL();

  // Scene settings.
  platform::ObjectId main = platform::kNoObject;
  platform::ObjectId agreementPanel = platform::kNoObject;
  platform::ObjectId finishButton = platform::kNoObject;

 private:
  void Show(platform::ObjectId object, bool shown) const;
  void SetFinishInteractable(bool interactable) const;

  bool adPurposes = false;
  bool support = false;
  bool privacy = false;
  bool showButton = false;
};

}  // namespace klondike
