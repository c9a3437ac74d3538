/*
 * Drives the consent panel of a first launch through whole simulated games and checks what the
 * player sees, what the log holds and what reaches the save file. A test makes a TableGame on the
 * fixture's temporary directory, flips boxes or presses Finish, runs frames, and then reads the
 * scene dump or decodes the record. Making a second game on the same directory plays the part of
 * the next launch, so the first must be destroyed or told it is being left before its record is
 * examined. Consent, sound and draw mode are also watched through static fields, which belong to
 * no single game.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cards/Selectable.h"
#include "moves/UserInput.h"
#include "platform/AudioSource.h"
#include "platform/Rounding.h"
#include "platform/Widgets.h"
#include "results/PlayerRecordFile.h"
#include "results/SaveSystem.h"
#include "results/ScoreKeeper.h"
#include "results/TimeText.h"
#include "shell/PrivacyPolicyAgreement.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TableGame.h"
#include "tests/support/TemporaryDirectory.h"

namespace klondike {
namespace {

// Looks the panel up even when hidden, so it also works once the table is shown.
PrivacyPolicyAgreement& Gate(TableGame& game) {
  return game.scene().FindEvenIfHidden("agreementPanel")->RequireComponent<PrivacyPolicyAgreement>();
}

bool FinishInteractable(const TableGame& game) { return game.Dump()["finishInteractable"].get<bool>(); }

class ConsentGateTest : public ::testing::Test {
 protected:
  // NotGiven does not override a record already in the directory: a saved consent still opens the
  // table under this setup.
  [[nodiscard]] GameSetup FirstLaunch() const { return {.dataDirectory = directory_.path(), .consent = Consent::NotGiven}; }
  void SaveRecord(const ScoreData& record) const { WriteFileBytes(directory_.File("player.ord"), EncodePlayerRecord(record)); }
  // Decodes the file itself instead of asking a game, so it can be used after the game that wrote
  // it has gone. Assert that it has a value before dereferencing the result.
  [[nodiscard]] std::optional<ScoreData> SavedRecord() const {
    return DecodePlayerRecord(ReadFileBytes(directory_.File("player.ord"))).record;
  }

  // GoogleTest builds a new fixture for each test, so no record passes between tests. Within one
  // test every game shares the directory, which is why the loops below delete player.ord first.
  TemporaryDirectory directory_;
};

TEST_F(ConsentGateTest, TheFinishButtonFollowsTheThreeBoxesOnTheNextFrame) {
  struct Step {
    const char* what;
    void (PrivacyPolicyAgreement::*flip)();
    bool interactable;
  };
  // The steps build on each other, as each flips one box and leaves the other two alone. After the
  // third all are ticked; the fourth unticks support and blocks the button, and the fifth frees it
  // again. Reordering or dropping a step changes what the later ones should expect.
  const std::vector<Step> steps{
      {"privacy ticked", &PrivacyPolicyAgreement::PrivacyPolictyButton, false},
      {"support ticked", &PrivacyPolicyAgreement::SupportButton, false},
      {"all three ticked", &PrivacyPolicyAgreement::AdServicesButton, true},
      {"support unticked", &PrivacyPolicyAgreement::SupportButton, false},
      {"support ticked again", &PrivacyPolicyAgreement::SupportButton, true},
      {"advertising unticked", &PrivacyPolicyAgreement::AdServicesButton, false},
      {"advertising ticked again", &PrivacyPolicyAgreement::AdServicesButton, true},
      {"privacy unticked", &PrivacyPolicyAgreement::PrivacyPolictyButton, false},
  };
  TableGame game(FirstLaunch());
  game.RunFrames(1);
  EXPECT_FALSE(FinishInteractable(game));
  // Holds the button's state as of the last frame. At the third step it is still false right after
  // the flip, and the button turns true only once the frame has run.
  bool before = false;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    (Gate(game).*step.flip)();
    EXPECT_EQ(FinishInteractable(game), before) << "a box does nothing else until the next frame";
    game.RunFrames(1);
    EXPECT_EQ(FinishInteractable(game), step.interactable);
    before = step.interactable;
  }
}

TEST_F(ConsentGateTest, FinishCannotBePressedUntilEveryBoxIsTicked) {
  TableGame game(FirstLaunch());
  // The support box is left out, so the first two presses succeed and the third line is the one
  // refused, as the "script:3" in the message confirms.
  const ::testing::AssertionResult pressed = game.RunScript("press consent-privacy\npress consent-ads\npress consent-finish");
  ASSERT_FALSE(pressed);
  EXPECT_STREQ(pressed.message(), "script:3: control consent-finish is not interactable");
  EXPECT_FALSE(PrivacyPolicyAgreement::agreeTermsPressed);
  EXPECT_FALSE(game.IsShown("main"));
}

TEST_F(ConsentGateTest, ASavedConsentShowsTheTableAtCreationAndAnyOtherStartHidesIt) {
  struct Case {
    const char* what;
    std::optional<ScoreData> record;
    bool shown;
  };
  const std::vector<Case> cases{
      {"consent saved", ScoreData{.consent = true}, true},
      {"consent not saved", ScoreData{.consent = false}, false},
      {"no record", std::nullopt, false},
  };
  for (const Case& start : cases) {
    SCOPED_TRACE(start.what);
    // Without this the consent saved by the first case would still be there for the "no record"
    // case. Removing a file that does not exist is no error, so the first pass needs no check.
    std::filesystem::remove(directory_.File("player.ord"));
    if (start.record.has_value()) {
      SaveRecord(*start.record);
    }
    // No frame is run, so the checks see the scene exactly as creation leaves it.
    const TableGame game(FirstLaunch());
    EXPECT_EQ(game.IsShown("main"), start.shown);
    EXPECT_EQ(game.IsShown("agreementPanel"), !start.shown);
    // The first case leaves this static true, so the later cases also check that a start sets it
    // back to false.
    EXPECT_EQ(PrivacyPolicyAgreement::agreeTermsPressed, start.shown);
  }
}

TEST_F(ConsentGateTest, FinishShowsTheTableHidesThePanelAndStartsTheDoubleTapMessage) {
  TableGame game(FirstLaunch());
  // Four seconds is longer than the whole message takes, so firstTime would already be false if
  // the message ran behind the panel.
  game.RunSeconds(4);
  EXPECT_TRUE(ScoreKeeper::firstTime) << "behind the panel no message runs";
  EXPECT_TRUE(game.Dump()["cards"].empty()) << "nor is a game dealt";

  ASSERT_TRUE(game.GiveConsent());
  const nlohmann::json state = game.Dump();
  EXPECT_EQ(state["consent"], true);
  EXPECT_EQ(state["shown"]["main"], true);
  EXPECT_EQ(state["shown"]["agreementPanel"], false);
  game.FinishDeal();
  // A Klondike deal lays 1 + 2 + ... + 7 = 28 cards on the columns.
  EXPECT_EQ(game.Dump()["cards"].size(), 28U);
  game.RunSeconds(3);
  EXPECT_FALSE(ScoreKeeper::firstTime) << "the message ran to its end";
}

// The consent reached the save file only with the next save: a run ended right after it showed
// the panel again at the next launch.
TEST_F(ConsentGateTest, AConsentGivenJustBeforeTheRunEndsIsThereAtTheNextStart) {
  {
    TableGame game(FirstLaunch());
    game.RunFrames(1);
    // No frame follows the press, so no save but the consent's own can carry it.
    Gate(game).CompleteButton();
  }
  ASSERT_TRUE(SavedRecord().has_value());
  EXPECT_TRUE(SavedRecord()->consent);
  const TableGame next(FirstLaunch());
  EXPECT_TRUE(next.IsShown("main"));
}

// A setting changed after the last save was lost when the application ended: the sound came back
// on at the next start.
TEST_F(ConsentGateTest, LeavingTheApplicationSavesTheRecordEvenBehindThePanel) {
  struct Case {
    const char* what;
    Consent consent;
  };
  for (const Case& run : {Case{"with the table shown", Consent::Saved}, Case{"behind the panel", Consent::NotGiven}}) {
    SCOPED_TRACE(run.what);
    std::filesystem::remove(directory_.File("player.ord"));
    {
      TableGame game({.dataDirectory = directory_.path(), .consent = run.consent});
      game.RunFrames(2);
      // Both settings are written straight to the statics, so no menu action can save them along
      // the way.
      Solitaire::volume = false;
      Solitaire::tripSplitter = 3;
      game.engine().NoticeApplicationLeaving();
    }
    const std::optional<ScoreData> saved = SavedRecord();
    ASSERT_TRUE(saved.has_value());
    EXPECT_FALSE(saved->volume);
    EXPECT_EQ(saved->cardMode1, 3);
    // Leaving must write the consent as it stands: behind the panel the record is saved, but still
    // without consent.
    EXPECT_EQ(saved->consent, run.consent == Consent::Saved);
    const TableGame next({.dataDirectory = directory_.path(), .consent = Consent::NotGiven});
    EXPECT_FALSE(Solitaire::volume);
  }
}

TEST_F(ConsentGateTest, TheLogStaysBoundedOverALongRunBehindThePanel) {
  constexpr int kFrames = 30000;
  TableGame game(FirstLaunch());
  game.RunFrames(kFrames);
  const nlohmann::json state = game.Dump();
  EXPECT_EQ(state["log"].size(), platform::Log::kKeptLines);
  // Each frame behind the panel logs a line, so at least 30000 minus the kept lines must have been
  // dropped; lines logged outside the frames may add to that.
  EXPECT_GE(state["logDropped"].get<std::size_t>(), kFrames - platform::Log::kKeptLines);
  EXPECT_EQ(state["log"].back(), "False");
}

// The table is hidden when the scene is made, so whatever a component looks up then, or on a
// frame while the panel is up, comes back empty. A game won after the consent must still be found
// won, its time saved, and the table keep working.
TEST_F(ConsentGateTest, AFirstLaunchPassedByTheConsentPlaysAndWinsAsUsual) {
  TableGame game(FirstLaunch());
  game.RunSeconds(1);
  ASSERT_TRUE(game.GiveConsent());
  // The second spent behind the panel must not count, so the expected clock text is measured from
  // here and not from the start of the game.
  const double consentTime = game.engine().clock().time();
  game.FinishDeal();
  ASSERT_TRUE(game.TapStock());
  game.RunSeconds(5);
  EXPECT_EQ(game.TextOf("clock"), TimeText(platform::RoundToInt(game.engine().clock().time() - consentTime)))
      << "the clock starts with the table";
  const auto& clips = game.engine().playedClips().entries();
  EXPECT_NE(std::find(clips.begin(), clips.end(), "card1"), clips.end()) << "the card sounds play";
  for (int foundation = 0; foundation < 4; ++foundation) {
    // A value of 13, as if a king lay on top of each foundation, is enough for the game to be
    // found won without playing it out.
    game.table().TopAnchor(foundation)->RequireComponent<Selectable>().value = 13;
  }
  game.RunFrames(20);
  EXPECT_TRUE(game.IsShown("winPanel"));
  EXPECT_EQ(ScoreKeeper::instance->time.size(), 1U);
  const std::optional<ScoreData> saved = SavedRecord();
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->times, ScoreKeeper::instance->time);
  EXPECT_TRUE(saved->consent);
  ASSERT_NE(game.handler().audioSource, nullptr);
  EXPECT_TRUE(game.handler().audioSource->enabled);
}

TEST_F(ConsentGateTest, EachShownFrameLogsTheConsentAndTheLinkOpensThePrivacyPolicy) {
  TableGame game(FirstLaunch());
  // Creating the game may log lines of its own; the mark keeps them out of the comparison.
  const std::size_t mark = game.LogSize();
  game.RunFrames(3);
  EXPECT_EQ(game.LogSince(mark), (std::vector<std::string>{"False", "False", "False"}));
  ASSERT_TRUE(game.Press("consent-link"));
  EXPECT_EQ(game.Dump()["urls"].size(), 1U);
}

}  // namespace
}  // namespace klondike
