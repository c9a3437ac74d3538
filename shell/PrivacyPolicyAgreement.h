#pragma once

#include "platform/Component.h"

namespace klondike {

// The consent gate. For now it keeps the player's saved consent so that every save carries it.
class PrivacyPolicyAgreement : public platform::ComponentOf<PrivacyPolicyAgreement> {
 public:
  // The player has agreed to the privacy terms.
  static inline bool agreeTermsPressed = false;

  void Awake() override;
};

}  // namespace klondike
