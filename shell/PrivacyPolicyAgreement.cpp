#include "shell/PrivacyPolicyAgreement.h"

#include "results/SaveSystem.h"

namespace klondike {

void PrivacyPolicyAgreement::Awake() {
  const std::optional<ScoreData> record = SaveSystem::LoadPlayer(engine());
  agreeTermsPressed = record.has_value() && record->consent;
}

}  // namespace klondike
