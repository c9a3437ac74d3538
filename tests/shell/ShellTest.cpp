/*
 * Plays the parts of the game around the card table: the menu and its panels, the draw mode and
 * sound switches, music, the double-tap message, the win panel, the back key, links and the rating
 * countdown. Tests press named controls or call UIButtons directly, then compare the scene, the
 * static flags, the saved record and the lists of played clips and opened addresses. A restart
 * replaces the scene, so references into it must be fetched again afterwards, while static flags
 * such as UItoggled carry over unless the game resets them. Tests about saved settings run one
 * game in an inner scope and start a second on the same directory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "cards/CardName.h"
#include "platform/AudioSource.h"
#include "platform/Widgets.h"
#include "results/SaveSystem.h"
#include "results/ScoreKeeper.h"
#include "shell/UIButtons.h"
#include "shell/WebPages.h"
#include "tests/support/TableGame.h"
#include "tests/support/TemporaryDirectory.h"

namespace klondike {
namespace {

// The order matters to the back key tests, which collect the shown panels in this order and
// compare the list as a whole.
constexpr std::array<const char*, 4> kPanels{"menuPanel", "scorePanel", "policyPanel", "rateAppPanel"};

// The id of the scene's UIButtons object: a reload makes a new one, and ids are never given twice.
platform::ObjectId ShellId(TableGame& game) { return game.scene().FindComponent<UIButtons>()->gameObject().id(); }

// A missing record is reported as a failure, and a default record is returned so that the caller
// can go on without dereferencing an empty optional.
ScoreData SavedRecord(TableGame& game) {
  const std::optional<ScoreData> record = SaveSystem::LoadPlayer(game.engine());
  EXPECT_TRUE(record.has_value());
  return record.value_or(ScoreData{});
}

// Fetches the source anew on each call, so it stays correct across a restart, when the previous
// scene's source is gone.
const platform::AudioSource& CardSounds(TableGame& game) {
  return game.scene().Find("SolitaireGame")->RequireComponent<platform::AudioSource>();
}

std::string SoundPicture(TableGame& game) {
  return game.scene().FindEvenIfHidden("soundImage")->RequireComponent<platform::Image>().sprite->name;
}

float DoubleTapAlpha(TableGame& game) {
  return game.scene().FindEvenIfHidden("doubleTap")->RequireComponent<platform::Text>().color->a;
}

TEST(Shell, ThePanelsStartHiddenAndTheMenuOpensAndClosesByItsButton) {
  TableGame game;
  game.FinishDeal();
  for (const char* panel : kPanels) {
    EXPECT_FALSE(game.IsShown(panel)) << panel;
  }
  ASSERT_TRUE(game.Press("menu"));
  EXPECT_TRUE(game.IsShown("menuPanel"));
  EXPECT_TRUE(UIButtons::UItoggled);
  EXPECT_EQ(game.Dump()["UItoggled"], true);
  ASSERT_TRUE(game.Press("menu"));
  EXPECT_FALSE(game.IsShown("menuPanel"));
  EXPECT_FALSE(UIButtons::UItoggled);
}

TEST(Shell, TapsOnTheTableAreIgnoredWhileTheMenuIsOpen) {
  TableGame game({.deck = GenerateDeck()});
  game.FinishDeal();
  ASSERT_TRUE(game.Press("menu"));
  // The stock lies above the menu panel, in plain sight.
  ASSERT_TRUE(game.TapStock());
  // Gives a draw time to finish, so that an empty display means the tap was ignored and not merely
  // still under way.
  game.Settle();
  EXPECT_TRUE(game.table().tripsOnDisplay.empty());
  ASSERT_TRUE(game.Press("menu"));
  // The same tap works once the menu is closed, which shows that the menu, and not the place
  // tapped, stopped the first one.
  ASSERT_TRUE(game.TapStock());
  EXPECT_EQ(game.table().tripsOnDisplay.size(), 1U);
}

TEST(Shell, ClosingTheMenuHidesTheScoreAndPrivacyPanelsButNotTheRatePanel) {
  TableGame game;
  game.FinishDeal();
  ASSERT_TRUE(game.Press("menu"));
  auto& shell = *game.scene().FindComponent<UIButtons>();
  shell.ToggleScorePanel();
  shell.TogglePrivacyPolicyPanel();
  shell.ToggleRateAppPanel();
  // The menu was opened by the press above, so this second toggle closes it while all the other
  // panels are open.
  shell.ToggleMenuButton();
  EXPECT_FALSE(game.IsShown("menuPanel"));
  EXPECT_FALSE(game.IsShown("scorePanel"));
  EXPECT_FALSE(game.IsShown("policyPanel"));
  EXPECT_TRUE(game.IsShown("rateAppPanel"));
}

TEST(Shell, ClosingAPanelResetsItsScaleToTheMenuPanelsFirstScale) {
  const std::array<std::pair<const char*, const char*>, 4> panels{
      {{"menuPanel", "menu"}, {"scorePanel", "score"}, {"policyPanel", "privacy"}, {"rateAppPanel", "rate"}}};
  for (const auto& [panel, control] : panels) {
    SCOPED_TRACE(panel);
    // A new game for each panel keeps the scale and open state of one from affecting the next.
    TableGame game;
    game.FinishDeal();
    ASSERT_TRUE(game.Press("menu"));
    platform::GameObject& object = *game.scene().FindEvenIfHidden(panel);
    // The menu is already open here, and pressing its button again would close it before the
    // check. The string_view makes this a comparison of text; two const char pointers would
    // compare addresses.
    if (std::string_view(control) != "menu") {
      ASSERT_TRUE(game.Press(control));
    }
    ASSERT_TRUE(object.activeInHierarchy());
    // Gives the panel a scale that closing must undo; left at its usual scale, the check below
    // would pass without any reset.
    object.SetLocalScale({0.5F, 0.5F, 1});
    ASSERT_TRUE(game.Press(control));
    EXPECT_FALSE(object.activeInHierarchy());
    // Comparing with defScale alone would also pass if defScale had itself become 0.5, so it is
    // checked against 1 as well.
    const platform::Vector3 menuScale = game.scene().FindComponent<UIButtons>()->defScale;
    EXPECT_EQ(object.localScale(), menuScale);
    EXPECT_EQ(menuScale, (platform::Vector3{1, 1, 1}));
  }
}

// One press of a draw mode control. The last field follows from the 24 cards left in the stock
// after dealing 28 of 52: 24 groups of one in draw one, or 24 / 3 = 8 groups of three in draw
// three.
struct DrawModeCase {
  const char* name;
  std::int32_t mode;
  const char* control;
  std::int32_t modeAfter;
  bool restarts;
  std::size_t drawGroups;
};

class DrawModeSwitch : public ::testing::TestWithParam<DrawModeCase> {};

TEST_P(DrawModeSwitch, SavesTheModeAndDealsTheNextGameInItOrDoesNothing) {
  const DrawModeCase& example = GetParam();
  TableGame game({.drawMode = example.mode});
  game.FinishDeal();
  ASSERT_TRUE(game.Press("menu"));
  const platform::ObjectId before = ShellId(game);
  // Deleting the record first means that a file found after the press can only have been written
  // since.
  std::filesystem::remove(SaveSystem::PathOf(game.engine()));
  ASSERT_TRUE(game.Press(example.control));
  EXPECT_EQ(Solitaire::tripSplitter, example.modeAfter);
  EXPECT_EQ(ShellId(game) != before, example.restarts);
  EXPECT_EQ(std::filesystem::exists(SaveSystem::PathOf(game.engine())), example.restarts)
      << "a switch saves only when it restarts";
  if (example.restarts) {
    EXPECT_EQ(SavedRecord(game).cardMode1, example.modeAfter);
    EXPECT_FALSE(UIButtons::UItoggled);
    EXPECT_FALSE(game.IsShown("menuPanel"));
  } else {
    EXPECT_TRUE(UIButtons::UItoggled);
  }
  // After a switch this completes the new deal; without one the old deal is still on the table,
  // and its number of groups must be unchanged.
  game.FinishDeal();
  EXPECT_EQ(game.table().deckTrips.size(), example.drawGroups);
  const platform::GameObject* drawThree = game.scene().FindEvenIfHidden("drawThreeToggle");
  const platform::GameObject* drawOne = game.scene().FindEvenIfHidden("drawOneToggle");
  EXPECT_EQ(drawThree->RequireComponent<platform::Toggle>().isOn, example.modeAfter == 3);
  EXPECT_EQ(drawOne->RequireComponent<platform::Toggle>().isOn, example.modeAfter == 1) << "one toggle on at a time";
}

// Covers each pairing of current and chosen mode. The lambda turns the case name into the test's
// name, so names must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Shell, DrawModeSwitch,
                         ::testing::Values(DrawModeCase{"OneToThree", 1, "draw3", 3, true, 8},
                                           DrawModeCase{"ThreeToOne", 3, "draw1", 1, true, 24},
                                           DrawModeCase{"OneToOne", 1, "draw1", 1, false, 24},
                                           DrawModeCase{"ThreeToThree", 3, "draw3", 3, false, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Shell, ARestartClearsTheMenuFlagAndLeavesNothingOfTheOutgoingDeal) {
  TableGame game;
  game.FinishDeal();
  ASSERT_TRUE(game.Press("menu"));
  // A running count of clips, taken before the restart, so that Since returns only what the
  // restart and the new deal play.
  const std::size_t soundsBefore = game.engine().playedClips().added();
  ASSERT_TRUE(game.Press("restart"));
  EXPECT_FALSE(UIButtons::UItoggled);
  EXPECT_TRUE(game.CardObjectNames().empty()) << "the outgoing deal made card objects that outlived its scene";
  game.FinishDeal();
  EXPECT_EQ(game.CardObjectNames().size(), 28U);
  EXPECT_EQ(game.engine().playedClips().Since(soundsBefore), (std::vector<std::string>{"shuffle", "aruba"}))
      << "one shuffle, the new scene's, and its music";
}

TEST(Shell, SoundOffSilencesTheCardSoundsIsSavedAndAppliedAtTheNextStart) {
  const TemporaryDirectory directory;
  {
    TableGame game({.deck = GenerateDeck(), .dataDirectory = directory.path()});
    game.FinishDeal();
    ASSERT_TRUE(game.Press("menu"));
    EXPECT_EQ(SoundPicture(game), "icon/soundOn");
    ASSERT_TRUE(game.Press("sound"));
    EXPECT_FALSE(Solitaire::volume);
    EXPECT_FALSE(CardSounds(game).enabled);
    EXPECT_EQ(SoundPicture(game), "icon/soundOff");
    EXPECT_TRUE(game.scene().Find("Music")->RequireComponent<platform::AudioSource>().enabled)
        << "the sound switch leaves the music alone";
    ASSERT_TRUE(game.Press("menu"));
    // Taken after the menu is closed, so that only sounds caused by the tap on the stock could
    // appear after it.
    const std::size_t soundsBefore = game.engine().playedClips().added();
    ASSERT_TRUE(game.TapStock());
    EXPECT_TRUE(game.engine().playedClips().Since(soundsBefore).empty());
    ASSERT_TRUE(game.Press("menu"));
    ASSERT_TRUE(game.Press("restart"));
    // The drawn card put the game in progress.
    ASSERT_TRUE(game.Press("abandon-confirm"));
    EXPECT_FALSE(SavedRecord(game).volume);
    game.RunFrames(1);
    EXPECT_FALSE(CardSounds(game).enabled) << "the new scene applies the setting";
  }
  TableGame next({.dataDirectory = directory.path()});
  next.RunFrames(1);
  EXPECT_FALSE(Solitaire::volume);
  EXPECT_FALSE(CardSounds(next).enabled);
  EXPECT_EQ(SoundPicture(next), "icon/soundOff");
}

TEST(Shell, TheMusicLoopsFromTheFirstFrameAndStartsAgainWithANewGame) {
  TableGame game;
  game.RunFrames(1);
  const auto& music = game.scene().Find("Music")->RequireComponent<platform::AudioSource>();
  EXPECT_EQ(music.clip.name, "aruba");
  EXPECT_TRUE(music.loop);
  // No card has been played, so the restart needs no confirmation here, unlike in the sound test.
  // The music reference above belongs to the scene this replaces and must not be used afterwards.
  ASSERT_TRUE(game.RunScript("press menu\npress restart\nframes 1"));
  const std::deque<std::string>& sounds = game.engine().playedClips().entries();
  // One start for each of the two scenes.
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "aruba"), 2);
}

// The checks fall at about 0.5, 1.1, 1.6 and 2.6 seconds after the first frame: halfway through
// the fade in, during the hold, during the fade out and after the end. The bounds on alpha are
// wide, so the exact frame does not matter. The firstTime flag must stay true until the message
// has ended, as it is what keeps later scenes from showing it.
TEST(Shell, TheDoubleTapMessageFadesInHoldsFadesOutAndIsShownOnlyAtTheFirstLaunch) {
  const TemporaryDirectory directory;
  {
    TableGame game({.dataDirectory = directory.path()});
    game.RunFrames(1);
    EXPECT_TRUE(game.IsShown("doubleTap"));
    game.RunSeconds(0.5);
    EXPECT_GT(DoubleTapAlpha(game), 0.3F);
    EXPECT_LT(DoubleTapAlpha(game), 0.7F);
    game.RunSeconds(0.6);
    EXPECT_GE(DoubleTapAlpha(game), 1.0F) << "held at full strength";
    game.RunSeconds(0.5);
    EXPECT_LT(DoubleTapAlpha(game), 0.9F) << "fading out";
    EXPECT_TRUE(ScoreKeeper::firstTime);
    game.RunSeconds(1.0);
    EXPECT_FALSE(game.IsShown("doubleTap"));
    EXPECT_FALSE(ScoreKeeper::firstTime);
    ASSERT_TRUE(game.Press("menu"));
    ASSERT_TRUE(game.Press("restart"));
    // The first launch showed the message after a single frame, so two frames are enough for it to
    // appear if it were going to.
    game.RunFrames(2);
    EXPECT_FALSE(game.IsShown("doubleTap")) << "the restarted scene shows it no more";
  }
  TableGame next({.dataDirectory = directory.path()});
  next.RunFrames(2);
  EXPECT_FALSE(ScoreKeeper::firstTime);
  EXPECT_FALSE(next.IsShown("doubleTap")) << "a later launch shows it no more";
}

TEST(Shell, TheWinPanelTakesEveryTouchUntilPlayAgain) {
  TableGame game({.firstLaunch = false});
  TableLayout layout;
  // Fills the foundations with the whole deck, joining suit and value into names such as SK, so
  // the game is won as soon as it runs.
  for (std::size_t suit = 0; suit < kSuits.size(); ++suit) {
    for (const auto& value : kValues) {
      layout.foundations[suit].push_back(std::string(kSuits[suit]) + std::string(value));
    }
  }
  game.LayOutTable(layout);
  game.RunSeconds(0.5);
  ASSERT_TRUE(game.IsShown("winPanel"));
  // A click on the win panel reached the cards behind it, and undo took cards off the foundations.
  ASSERT_TRUE(game.TapCard("SK"));
  // The tap on the king is delivered but selects nothing, whereas the undo control refuses its
  // press outright.
  EXPECT_EQ(game.SelectionName(), std::nullopt);
  EXPECT_FALSE(game.Press("undo"));
  EXPECT_EQ(game.Foundation(3).size(), 13U);
  const platform::ObjectId before = ShellId(game);
  ASSERT_TRUE(game.Press("playagain"));
  EXPECT_NE(ShellId(game), before);
  game.FinishDeal();
  EXPECT_FALSE(game.IsShown("winPanel"));
  EXPECT_EQ(game.CardObjectNames().size(), 28U);
}

// The controls in opened are pressed in order before the key. The panels in shownAfter must be
// listed in the order of kPanels.
struct BackKeyCase {
  const char* name;
  std::vector<std::string> opened;
  const char* key;
  std::vector<std::string> shownAfter;
};

class BackKey : public ::testing::TestWithParam<BackKeyCase> {};

// One press closes a single panel: with the score panel over the menu, the menu stays open and
// would need a second press.
TEST_P(BackKey, ClosesThePanelInFrontOrOpensTheMenu) {
  const BackKeyCase& example = GetParam();
  TableGame game;
  game.FinishDeal();
  for (const std::string& control : example.opened) {
    ASSERT_TRUE(game.Press(control));
  }
  // The key name is given to the script as it stands, and may contain a space, as "AC Back" does.
  ASSERT_TRUE(game.RunScript(std::string("key ") + example.key));
  std::vector<std::string> shown;
  for (const char* panel : kPanels) {
    if (game.IsShown(panel)) {
      shown.emplace_back(panel);
    }
  }
  EXPECT_EQ(shown, example.shownAfter);
  // The flag that blocks taps on the table must agree with the menu panel, whichever way the panel
  // was opened or closed.
  EXPECT_EQ(UIButtons::UItoggled, game.IsShown("menuPanel"));
}

// "AC Back" is SDL's name for the back button of an Android phone. The last case checks that a key
// with no such role leaves the open menu alone.
INSTANTIATE_TEST_SUITE_P(
    Shell, BackKey,
    ::testing::Values(BackKeyCase{"NothingOpen", {}, "Escape", {"menuPanel"}},
                      BackKeyCase{"PhoneBackButton", {}, "AC Back", {"menuPanel"}},
                      BackKeyCase{"MenuOpen", {"menu"}, "Escape", {}},
                      BackKeyCase{"ScoreOverTheMenu", {"menu", "score"}, "Escape", {"menuPanel"}},
                      BackKeyCase{"RateOverTheMenu", {"menu", "rate"}, "AC Back", {"menuPanel"}},
                      BackKeyCase{"AnotherKey", {"menu"}, "Left", {"menuPanel"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Shell, TheLinksOpenTheGamesOwnPrivacyPageAndTheRatingPage) {
  TableGame game;
  game.FinishDeal();
  // The second press of privacy closes that panel again before the rating panel is opened.
  ASSERT_TRUE(game.RunScript("press menu\npress privacy\npress privacy-link\npress privacy\npress rate\npress rate-link"));
  const std::deque<std::string>& urls = game.engine().openedUrls().entries();
  // Stops the test before the indexing below if an address is missing. The order is that of the
  // presses, privacy first.
  ASSERT_EQ(urls.size(), 2U);
  // The page is a local file whose directory depends on where the program runs, so only the two
  // ends of the address are fixed.
  EXPECT_TRUE(urls[0].starts_with("file:///")) << urls[0];
  EXPECT_TRUE(urls[0].ends_with("/privacy.html")) << urls[0];
  EXPECT_EQ(urls[1], kRateTheAppAddress);
}

TEST(Shell, TheScorePanelShowsTheBestTimes) {
  TableGame game;
  game.FinishDeal();
  ScoreKeeper::instance->time = {65, 200};
  // The times were set behind the game's back, so the rows must be rebuilt before they are read.
  // 65 seconds gives 1:05 and 200 gives 3:20 (3 * 60 + 20); a row without a time shows only a
  // dash.
  ScoreKeeper::instance->SetScorePanel();
  ASSERT_TRUE(game.RunScript("press menu\npress score"));
  const nlohmann::json state = game.Dump();
  EXPECT_EQ(state["shown"]["scorePanel"], true);
  EXPECT_EQ(state["texts"]["scoreRows"][0], "1. 1:05");
  EXPECT_EQ(state["texts"]["scoreRows"][1], "2. 3:20");
  EXPECT_EQ(state["texts"]["scoreRows"][2], " -");
}

// Nothing in the game starts the countdown; started, it opens the rate panel about five seconds
// later in one start of six, and otherwise ends at once.
TEST(Shell, TheRateTheAppCountdownEitherEndsAtOnceOrOpensTheRatePanelOnce) {
  int opened = 0;
  // At one chance in six, about four of the 24 seeds should count down. The seeds are fixed, so
  // the same ones do so on every run.
  for (std::uint64_t seed = 1; seed <= 24; ++seed) {
    TableGame game({.seed = seed, .firstLaunch = false});
    game.FinishDeal();
    auto& shell = *game.scene().FindComponent<UIButtons>();
    const double start = game.engine().clock().time();
    const std::size_t running = game.engine().tasks().RunningCount();
    shell.StartTask(shell.DisplayRateAppPanel());
    // A countdown that ends at once leaves the number of running tasks as it was, so a higher
    // number means this one is waiting.
    const bool countsDown = game.engine().tasks().RunningCount() > running;
    game.RunSeconds(4.9);
    EXPECT_FALSE(game.IsShown("rateAppPanel"));
    // Together with the 4.9 seconds above this makes 5.2, so the two checks lie on either side of
    // the five-second mark.
    game.RunSeconds(0.3);
    EXPECT_EQ(game.IsShown("rateAppPanel"), countsDown) << "seed " << seed;
    EXPECT_GE(game.engine().clock().time() - start, 5.0);
    opened += countsDown ? 1 : 0;
  }
  // Both outcomes must have occurred; otherwise the loop would have tested only one branch of the
  // countdown.
  EXPECT_GT(opened, 0);
  EXPECT_LT(opened, 24);
}

}  // namespace
}  // namespace klondike
