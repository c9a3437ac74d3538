/*
 * Gathers the class-level state of the table, the score keeper and the consent panel into one
 * record for saving.
 */
#include "results/ScoreData.h"

#include "results/ScoreKeeper.h"
#include "shell/PrivacyPolicyAgreement.h"
#include "table/Solitaire.h"

namespace klondike {

ScoreData ScoreData::Capture() {
  ScoreData record;
  // A mode of 0 is saved as 1; other values go in unchanged.
  record.cardMode1 = Solitaire::tripSplitter == 0 ? 1 : Solitaire::tripSplitter;
  record.volume = Solitaire::volume;
  if (ScoreKeeper::instance != nullptr) {
    record.times = ScoreKeeper::instance->time;
  }
  record.consent = PrivacyPolicyAgreement::agreeTermsPressed;
  record.firstTime = ScoreKeeper::firstTime;
  return record;
}

}  // namespace klondike
