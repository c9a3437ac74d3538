/*
 * Drives the PlumoAds controller through whole games and checks what its requests leave in the
 * log, the dump and the table. A help control's press records its choice in rewardType, where 0 is
 * the hint, 1 the reveal and -1 none yet, and asks for a rewarded video; a video that finishes
 * logs VideoCompleted and grants the recorded help. Many tests use the adverts that TableGame sets
 * up and close them with scripted presses. Where calls must be counted or the finish callback held
 * back, a ScriptedAdverts takes the engine's service's place after the deal. Log marks are taken
 * just before the step under test, so that LogSince holds that step's lines alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>

#include "help/PlumoAds.h"
#include "moves/UserInput.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "tests/support/TableGame.h"
#include "tests/support/TableInvariants.h"

namespace klondike {
namespace {

constexpr auto kReady = platform::AdvertAvailability::Ready;

// No column card can move; the stock holds these cards, so that each hint draws one.
TableLayout StuckTable() {
  // Only fives and nines lie in the columns, so no card is one rank below another, and with no ace
  // none can start a foundation.
  TableLayout layout;
  const std::array<const char*, 7> cards{"C5", "S5", "D5", "H5", "C9", "S9", "D9"};
  for (std::size_t column = 0; column < cards.size(); ++column) {
    layout.columns[column] = {cards[column]};
  }
  // The first card here is the first drawn: one hint leaves H9 on the waste and deckLocation at 1.
  layout.stock = {"H9", "C7", "H7", "C8"};
  return layout;
}

// Looks the controller up again on each call, because a scene reload replaces it; do not keep the
// reference across a reload. The result is dereferenced unchecked, so the scene must hold a
// controller.
PlumoAds& Controller(TableGame& game) { return *game.scene().FindComponent<PlumoAds>(); }

TEST(Adverts, AHintAndAVideoWatchedToTheEndLogTheChoiceThenCompletionAndGrantOneHint) {
  TableGame game({.adverts = kReady});
  game.LayOutTable(StuckTable());
  const std::size_t mark = game.LogSize();
  ASSERT_TRUE(game.Press("hint"));
  EXPECT_EQ(game.Dump()["ads"]["showing"], "rewardedVideo");
  EXPECT_TRUE(game.Dump()["shown"]["advert"]);
  // The close control is still hidden at 4.5 seconds, so the script waits 5.1 before it presses.
  ASSERT_TRUE(game.RunScript("wait 5.1\npress ad-finish"));
  game.Settle();

  EXPECT_EQ(game.LogSince(mark), (std::vector<std::string>{"0", "VideoCompleted"}));
  EXPECT_EQ(game.table().tripsOnDisplay, Pile{"H9"});
  EXPECT_EQ(game.table().deckLocation, 1);
  EXPECT_EQ(game.Dump()["rewardType"], 0);
  EXPECT_FALSE(game.Dump()["shown"]["advert"]);
}

TEST(Adverts, EveryLaterFinishedVideoGrantsTheHelpChosenLast) {
  TableGame game({.adverts = kReady});
  game.LayOutTable(StuckTable());
  ASSERT_TRUE(game.RunScript("press hint\nwait 5.1\npress ad-finish"));
  // No help is chosen this time: rewardType still holds the hint from the first video, so
  // finishing this one draws a second card and deckLocation goes from 1 to 2.
  Controller(game).ShowRewardedAd();
  ASSERT_TRUE(game.RunScript("wait 5.1\npress ad-finish"));
  game.Settle();
  EXPECT_EQ(game.table().deckLocation, 2);
}

// One way for a video to end without a reward. The description becomes the test's name suffix, so
// it must be unique and made of characters GoogleTest accepts in a name; the ending is script text
// run one second into the video.
struct EndingCase {
  std::string description;
  std::string ending;
};

// GoogleTest finds this by argument-dependent lookup and prints the description instead of the
// struct's raw bytes.
void PrintTo(const EndingCase& ending, std::ostream* out) { *out << ending.description; }

class AVideoNotWatchedToTheEnd : public ::testing::TestWithParam<EndingCase> {};

TEST_P(AVideoNotWatchedToTheEnd, GrantsNothingAndLogsNothing) {
  TableGame game({.adverts = kReady});
  TableLayout layout = StuckTable();
  // A face-down ace under the five gives the reveal something to act on; the foundation staying
  // empty then shows that no help was granted.
  layout.columns[0] = {"HA", "C5"};
  layout.faceDown[0] = 1;
  game.LayOutTable(layout);
  const std::size_t mark = game.LogSize();
  ASSERT_TRUE(game.RunScript("press reveal\nwait 1\n" + GetParam().ending));
  game.Settle();
  // The single line is the choice, logged when the video is asked for; the ending itself adds
  // none.
  EXPECT_EQ(game.LogSince(mark), std::vector<std::string>{"1"});
  EXPECT_TRUE(game.Foundation(0).empty());
  EXPECT_FALSE(game.Dump()["shown"]["advert"]);
}

INSTANTIATE_TEST_SUITE_P(Endings, AVideoNotWatchedToTheEnd,
                         ::testing::Values(EndingCase{"Skipped", "press ad-skip"},
                                           EndingCase{"Failed", "press ad-fail"},
                                           EndingCase{"FailedAtItsEnd", "wait 5\npress ad-fail"}),
                         [](const auto& info) { return info.param.description; });

// The controller lies under the table, which the consent panel keeps hidden on a first launch.
TEST(Adverts, OnAFirstLaunchTheServiceIsInitialisedOnlyOnceTheConsentIsGiven) {
  TableGame game({.adverts = kReady, .consent = Consent::NotGiven});
  game.RunSeconds(1);
  const nlohmann::json before = game.Dump();
  EXPECT_TRUE(before["shown"]["agreementPanel"]);
  EXPECT_FALSE(before["ads"]["initialised"]);
  EXPECT_FALSE(before["ads"]["banner"]);
  EXPECT_EQ(before["ads"]["shown"], nlohmann::json::array());
  ASSERT_TRUE(game.GiveConsent());
  // One frame is enough for the initialisation, while the banner is only looked for after a
  // further second.
  game.RunFrames(1);
  EXPECT_TRUE(game.Dump()["ads"]["initialised"]);
  game.RunSeconds(1);
  EXPECT_TRUE(game.Dump()["ads"]["banner"]);
}

TEST(Adverts, AFinishedVideoBeforeAnyChoiceGrantsNothingButLogsCompletion) {
  TableGame game({.adverts = kReady});
  game.LayOutTable(StuckTable());
  const std::size_t mark = game.LogSize();
  Controller(game).ShowRewardedAd();
  ASSERT_TRUE(game.RunScript("wait 5.1\npress ad-finish"));
  // ShowRewardedAd logs the current choice, here still -1. Completion is logged whether or not
  // there is a help to grant.
  EXPECT_EQ(game.LogSince(mark), (std::vector<std::string>{"-1", "VideoCompleted"}));
  EXPECT_TRUE(game.table().tripsOnDisplay.empty());
}

TEST(Adverts, TheCloseControlAppearsOnlyOnceTheVideoHasRun) {
  TableGame game({.adverts = kReady});
  game.LayOutTable(StuckTable());
  ASSERT_TRUE(game.RunScript("press hint\nwait 4.5"));
  // The message is checked as well as the refusal, so that a press refused for some other reason
  // does not pass.
  const ::testing::AssertionResult early = game.Press("ad-finish");
  EXPECT_FALSE(early);
  EXPECT_NE(std::string(early.message()).find("not shown"), std::string::npos) << early.message();
  // At most 0.6 seconds are left, since the press at 5.1 succeeds, and the countdown still reads 1
  // instead of dropping to 0.
  EXPECT_EQ(game.TextOf("advertCountdown"), "Reward in 1");
  ASSERT_TRUE(game.RunScript("wait 0.6\npress ad-finish"));
  EXPECT_EQ(game.table().tripsOnDisplay, Pile{"H9"});
}

TEST(Adverts, WhileAnAdvertShowsTheTableTakesNoTaps) {
  TableGame game({.adverts = kReady});
  game.LayOutTable(StuckTable());
  ASSERT_TRUE(game.Press("hint"));
  // Marked after the press, whose own "0" line would otherwise be counted as a reaction to the
  // taps.
  const std::size_t mark = game.LogSize();
  ASSERT_TRUE(game.RunScript("tap-object StockButton\ntap-object Column0\nclick-object StockButton\ntap 0 0"));
  EXPECT_TRUE(game.LogSince(mark).empty());
  EXPECT_TRUE(game.table().tripsOnDisplay.empty());
  EXPECT_EQ(game.SelectionName(), std::nullopt);
}

TEST(Adverts, AHelpControlTakesNoPressUntilTheVideoIsReady) {
  TableGame game({.adverts = kReady});
  // Two frames in, the rewarded placement is not ready yet. The control is then refused as not
  // interactable, which differs from the "not shown" of a hidden one.
  game.RunFrames(2);
  const ::testing::AssertionResult early = game.Press("hint");
  EXPECT_FALSE(early);
  EXPECT_NE(std::string(early.message()).find("not interactable"), std::string::npos) << early.message();
  EXPECT_FALSE(game.Dump()["ads"]["ready"]["rewardedVideo"]);
  game.RunSeconds(0.5);
  EXPECT_TRUE(game.Dump()["ads"]["ready"]["rewardedVideo"]);
  EXPECT_TRUE(game.Press("reveal"));
}

TEST(Adverts, OfflineNothingIsReadyTheHelpsStayDimmedAndARequestPollsWithoutEnd) {
  TableGame game({.adverts = platform::AdvertAvailability::Offline, .firstLaunch = false});
  game.FinishDeal();
  game.RunSeconds(1);
  EXPECT_FALSE(game.Press("hint"));
  EXPECT_TRUE(game.Dump()["ads"]["initialised"]);
  const std::size_t running = game.engine().tasks().RunningCount();
  Controller(game).ShowRewardedAd();
  game.RunSeconds(30);
  // The request is one task that keeps polling: after 30 seconds exactly one more runs than before
  // it, so there is no time limit that gives up.
  EXPECT_EQ(game.engine().tasks().RunningCount(), running + 1);
  EXPECT_EQ(game.Dump()["ads"]["showing"], nullptr);
  EXPECT_FALSE(game.Dump()["ads"]["banner"]);
}

// A service that counts what the game asks of it.
class ScriptedAdverts : public platform::Adverts {
 public:
  // What GetPlacementContent answers: nothing at all, content of a kind that is not a showable
  // advert, or a showable advert.
  enum class Content { None, NotAnAdvert, Advert };

  // Both answers stay fixed for the service's life, so a placement that is not ready never becomes
  // ready.
  ScriptedAdverts(bool ready, Content content) : ready_(ready), content_(content) {}

  void Initialize(const std::string& /*gameId*/, bool /*testMode*/) override {}
  bool IsReady(const std::string& placement) override {
    ++asked[placement];
    return ready_;
  }
  std::optional<platform::PlacementContent> GetPlacementContent(const std::string& placement) override {
    if (content_ == Content::None) {
      return std::nullopt;
    }
    return platform::PlacementContent{placement, content_ == Content::Advert
                                                     ? platform::PlacementContent::Kind::ShowableAdvert
                                                     : platform::PlacementContent::Kind::Other};
  }
  void Show(const platform::PlacementContent& content) override { ++shows[content.placement]; }
  void Show(const platform::PlacementContent& content, std::function<void(platform::ShowResult)> onFinish) override {
    ++shows[content.placement];
    // Kept instead of called, so that the test decides when the video ends, even after the scene
    // that asked for it has gone. A later Show replaces it.
    finish = std::move(onFinish);
  }
  platform::AdvertReport Report() const override { return {}; }

  std::map<std::string, int> asked;
  // An entry appears with the first Show of its placement, so an empty map means nothing was
  // shown. Reading with [] adds a zero entry, so check empty() before doing that.
  std::map<std::string, int> shows;
  std::function<void(platform::ShowResult)> finish;

 private:
  bool ready_;
  Content content_;
};

TEST(Adverts, APlacementThatIsNotReadyIsAskedAboutEveryQuarterSecond) {
  TableGame game({.adverts = kReady});
  game.FinishDeal();
  auto service = std::make_unique<ScriptedAdverts>(false, ScriptedAdverts::Content::Advert);
  // Taken before the pointer is moved into the engine, which owns the service from then on; the
  // reference is good for as long as the engine keeps it.
  ScriptedAdverts& adverts = *service;
  game.engine().UseAdverts(std::move(service));
  Controller(game).ShowInterstitial();
  game.RunSeconds(2.01);
  // Asked once at the request, then at 0.25, 0.5 and so on up to 2.0 seconds, which makes eight
  // more; the extra 0.01 second lets the eighth fall inside the run.
  EXPECT_EQ(adverts.asked["InterstitialAd"], 1 + 8);
  EXPECT_EQ(adverts.shows["InterstitialAd"], 0);
}

class ContentThatCannotBeShown : public ::testing::TestWithParam<ScriptedAdverts::Content> {};

TEST_P(ContentThatCannotBeShown, EndsTheRequestSilently) {
  TableGame game({.adverts = kReady});
  game.FinishDeal();
  auto service = std::make_unique<ScriptedAdverts>(true, GetParam());
  ScriptedAdverts& adverts = *service;
  game.engine().UseAdverts(std::move(service));
  const std::size_t running = game.engine().tasks().RunningCount();
  const std::size_t mark = game.LogSize();
  // Hint only records the choice and ShowRewardedAd logs it, hence the single "0" expected below
  // for the two calls.
  Controller(game).Hint();
  Controller(game).ShowRewardedAd();
  Controller(game).ShowInterstitial();
  game.RunFrames(2);
  EXPECT_TRUE(adverts.shows.empty());
  // The placement is ready but its content is unusable, so both requests must end instead of
  // polling on: no task may be left over.
  EXPECT_EQ(game.engine().tasks().RunningCount(), running);
  EXPECT_EQ(game.LogSince(mark), std::vector<std::string>{"0"});
}

INSTANTIATE_TEST_SUITE_P(Contents, ContentThatCannotBeShown,
                         ::testing::Values(ScriptedAdverts::Content::None, ScriptedAdverts::Content::NotAnAdvert));

TEST(Adverts, AFinishCallbackAfterARestartFindsNoControllerAndGrantsNothing) {
  TableGame game({.adverts = kReady});
  game.FinishDeal();
  auto service = std::make_unique<ScriptedAdverts>(true, ScriptedAdverts::Content::Advert);
  ScriptedAdverts& adverts = *service;
  game.engine().UseAdverts(std::move(service));
  Controller(game).Hint();
  Controller(game).ShowRewardedAd();
  // Set only once the service's Show has been given a callback, so the video was really asked for
  // before the reload.
  ASSERT_TRUE(adverts.finish);
  game.engine().ReloadScene();
  game.RunFrames(1);
  const std::size_t mark = game.LogSize();
  // The controller that asked went with the old scene. The late result must neither log completion
  // nor reach the new controller, whose choice is still -1.
  adverts.finish(platform::ShowResult::Finished);
  EXPECT_TRUE(game.LogSince(mark).empty());
  EXPECT_EQ(Controller(game).rewardType, -1);
}

TEST(Adverts, ARestartWhileAVideoShowsEndsItAndTheNewGameStartsWithNoHelpChosen) {
  TableGame game({.adverts = kReady});
  game.FinishDeal();
  ASSERT_TRUE(game.Press("hint"));
  // The id is kept, not the name, because the new game may show an "advert" object of its own.
  const platform::ObjectId overlay = game.scene().Find("advert")->id();
  game.engine().ReloadScene();
  game.FinishDeal();
  const nlohmann::json state = game.Dump();
  EXPECT_EQ(game.scene().Find(overlay), nullptr);
  EXPECT_EQ(state["rewardType"], -1);
  EXPECT_TRUE(state["ads"]["initialised"]);
  // A new game after the first may begin with a rewarded video of its own, which grants nothing.
  if (state["ads"]["showing"] != nullptr) {
    ASSERT_TRUE(game.RunScript("wait 5.1\npress ad-finish"));
  }
  EXPECT_EQ(game.handler().moves.size(), 0U);
  EXPECT_TRUE(EveryCardIsInOnePlace(game));
}

TEST(Adverts, RandomlyLoadAdAsksForAVideoOneTimeInSix) {
  // Offline, no request can put a video over the table, and each one still logs its "-1" as it
  // starts, so counting those lines counts the requests.
  TableGame game({.adverts = platform::AdvertAvailability::Offline});
  game.FinishDeal();
  const std::size_t mark = game.LogSize();
  constexpr int kCalls = 600;
  for (int call = 0; call < kCalls; ++call) {
    Controller(game).RandomlyLoadAd();
  }
  const std::vector<std::string> lines = game.LogSince(mark);
  const auto requests = std::count(lines.begin(), lines.end(), "-1");
  EXPECT_EQ(requests, static_cast<std::ptrdiff_t>(lines.size()));
  // 600 calls should give about 100 requests; 66 to 134 pass. The standard deviation is about 9,
  // so a fair draw very rarely falls outside.
  EXPECT_GT(requests, kCalls / 6 - 35);
  EXPECT_LT(requests, kCalls / 6 + 35);
}

TEST(Adverts, ASecondControllerDestroysTheFirstAndRunsUnregistered) {
  TableGame game({.adverts = kReady});
  game.FinishDeal();
  PlumoAds& first = Controller(game);
  ASSERT_EQ(PlumoAds::instance, &first);
  auto& second = game.scene().CreateObject("SecondAds").AddComponent<PlumoAds>();
  EXPECT_TRUE(first.IsDestroyed());
  EXPECT_FALSE(second.IsDestroyed());
  EXPECT_EQ(PlumoAds::instance, &first);
  // Read before the next frame removes the component: `first` dangles after that, and the object
  // can only be reached by its id.
  const platform::ObjectId firstObject = first.gameObject().id();
  game.RunFrames(1);
  EXPECT_NE(game.scene().Find(firstObject), nullptr) << "only the component goes";
  EXPECT_EQ(game.scene().Find(firstObject)->GetComponent<PlumoAds>(), nullptr);
  EXPECT_NE(PlumoAds::instance, &second);

  game.LayOutTable(StuckTable());
  // Called through the reference, not PlumoAds::instance, to show that the unregistered controller
  // still takes a choice and grants it.
  second.Hint();
  second.ShowRewardedAd();
  ASSERT_TRUE(game.RunScript("wait 5.1\npress ad-finish"));
  EXPECT_EQ(game.table().tripsOnDisplay, Pile{"H9"});
}

TEST(Adverts, TheInterstitialShowsOnceTheGameIsWonAndClosesAfterItsCountdown) {
  TableGame game({.adverts = kReady});
  TableLayout layout;
  const std::array<const char*, 4> suits{"C", "D", "H", "S"};
  for (std::size_t foundation = 0; foundation < suits.size(); ++foundation) {
    for (const char* value : {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"}) {
      layout.foundations[foundation].push_back(std::string(suits[foundation]) + value);
    }
  }
  game.LayOutTable(layout);
  // The two looks, at 0.5 and 1.1 seconds after the winning layout, bracket the moment the advert
  // opens.
  game.RunSeconds(0.5);
  EXPECT_EQ(game.Dump()["ads"]["showing"], nullptr) << "the win is seen first";
  game.RunSeconds(0.6);
  EXPECT_EQ(game.Dump()["ads"]["showing"], "InterstitialAd");
  EXPECT_FALSE(game.Press("ad-finish"));
  ASSERT_TRUE(game.RunScript("wait 3\npress ad-finish"));
  EXPECT_EQ(game.Dump()["ads"]["showing"], nullptr);
  const nlohmann::json shown = game.Dump()["ads"]["shown"];
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "InterstitialAd"), 1);
}

// An area in world units with y growing upwards, so bottom is less than top.
struct Rectangle {
  float left, right, bottom, top;
};

Rectangle Around(platform::Vector3 centre, platform::Size size) {
  return {centre.x - size.width / 2, centre.x + size.width / 2, centre.y - size.height / 2, centre.y + size.height / 2};
}

bool Overlap(const Rectangle& a, const Rectangle& b) {
  return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

// The banner was made as it came, after every panel, and so was drawn over an open panel's
// dimmed backdrop. Widgets are drawn in the order their objects were made.
TEST(Adverts, TheBannerLiesUnderThePanelsThatCoverTheTable) {
  TableGame game({.adverts = kReady});
  game.FinishDeal();
  game.RunSeconds(0.6);
  ASSERT_TRUE(game.Dump()["ads"]["banner"]);
  const auto& objects = game.scene().objects();
  // An object's index in the scene's list stands for its place in the drawing order. Objects about
  // to be destroyed are skipped, so a leftover of the same name is not taken for the live one. A
  // missing banner would get the index past the end, which fails each comparison below.
  const auto madeAt = [&objects](std::string_view name) {
    const auto found = std::find_if(objects.begin(), objects.end(), [name](const auto& object) {
      return object->name() == name && !object->IsMarkedForDestruction();
    });
    return found - objects.begin();
  };
  for (const char* panel : {"winPanel", "menuPanel", "scorePanel", "policyPanel", "rateAppPanel"}) {
    EXPECT_LT(madeAt("banner"), madeAt(panel)) << panel;
  }
}

TEST(Adverts, TheBannerCoversNoCardAndNoControlEvenOfTheLongestColumn) {
  TableGame game({.adverts = kReady});
  TableLayout layout;
  // Six face-down cards, then a full run from king to ace in alternating colours: 6 + 13 = 19
  // cards.
  layout.columns[6] = {"C2", "C3", "C4", "C5", "C6", "C7", "SK", "HQ", "SJ", "H10", "S9", "H8",
                       "S7", "H6", "S5", "H4", "S3", "H2", "SA"};
  layout.faceDown[6] = 6;
  game.LayOutTable(layout);
  game.RunSeconds(0.6);
  const platform::GameObject* banner = game.scene().Find("banner");
  ASSERT_NE(banner, nullptr);
  const auto* strip = banner->GetComponent<platform::Image>();
  const Rectangle bannerArea = Around(banner->position(), strip->size);
  for (const std::string& card : game.CardObjectNames()) {
    EXPECT_FALSE(Overlap(bannerArea, Around(game.PositionOf(card), {1.6F, 2.24F}))) << card;
  }
  for (const auto& object : game.scene().objects()) {
    const auto* button = object->GetComponent<platform::Button>();
    // Buttons of closed panels are inactive and are left out; only controls the player could press
    // now must be clear of the banner.
    if (button != nullptr && object->activeInHierarchy() && !button->control.empty()) {
      EXPECT_FALSE(Overlap(bannerArea, Around(object->position(), button->size))) << button->control;
    }
  }
}

}  // namespace
}  // namespace klondike
