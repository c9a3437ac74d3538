/*
 * Tests a watch that tells whether the scene or camera may look different from when it was last
 * looked at, so that a still picture need not be worked out again. NoticeLooked records the state
 * and MayHaveChanged compares against it. The draw list's fingerprint serves as the independent
 * measure: a missed change is an error, and on an idle table so is a false alarm. The remaining
 * tests apply single changes, follow an opening panel and play through a whole game.
 */
#include "platform/sdl/FrameChangeWatch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/SpriteRenderer.h"
#include "platform/Widgets.h"
#include "platform/sdl/DrawList.h"
#include "tests/support/TableGame.h"

namespace platform::sdl {
namespace {

using klondike::TableGame;

// A dealt table at rest, with the shell, the helps and the adverts in its scene, and a watch
// that has just looked at it. Not a first launch, whose double-tap message fades for a while.
struct WatchedTable {
  // The deal and whatever it sets moving must be over before the look, or the table would differ
  // again on the next frame.
  WatchedTable() {
    game.FinishDeal();
    game.Settle();
    Look();
  }

  void Look() { watch.NoticeLooked(game.scene(), game.engine().camera()); }
  [[nodiscard]] bool MayHaveChanged() const { return watch.MayHaveChanged(game.engine().scene(), game.engine().camera()); }

  // The face-up cards at the bottom of the last two columns.
  [[nodiscard]] GameObject& Card() const { return *game.CardObject(game.Column(6).back()); }
  [[nodiscard]] GameObject& OtherCard() const { return *game.CardObject(game.Column(5).back()); }
  [[nodiscard]] SpriteRenderer& CardSprite() const { return Card().RequireComponent<SpriteRenderer>(); }
  // This and the two accessors below take the first widget found without checking that there is
  // one, so they need a scene that holds such a widget.
  [[nodiscard]] Text& ShownText() { return *game.scene().FindComponent<Text>(); }
  [[nodiscard]] Button& ShownButton() { return *game.scene().FindComponent<Button>(); }
  [[nodiscard]] Toggle& AToggle() { return *game.scene().FindComponents<Toggle>().front(); }
  // A widget of the test's own, which no game code holds and which may go, already looked at.
  [[nodiscard]] GameObject& LookedAtWidget() {
    // Creating the object is itself a change. Looking afterwards leaves only what the caller does
    // next, such as destroying it, for the watch to see.
    GameObject& object = game.scene().CreateObject("widget", {});
    object.AddComponent<Image>();
    Look();
    return object;
  }

  TableGame game{{.firstLaunch = false}};
  FrameChangeWatch watch;
};

// Builds the whole draw list and condenses it to one number, without asking the watch, so it can
// be used to judge the watch's answers.
[[nodiscard]] std::uint64_t FingerprintOf(const Engine& engine) {
  return DrawList::Of(engine.scene(), engine.camera()).Fingerprint();
}

// Its clock ticks each second; nothing else changes, and no frame in between is looked at.
TEST(FrameChangeWatch, AnIdleTableIsLookedAtOnlyWhenItsClockTicks) {
  WatchedTable table;
  std::uint64_t looked = FingerprintOf(table.game.engine());
  int looks = 0;
  for (int frame = 0; frame < 180; ++frame) {
    table.game.RunFrames(1);
    if (table.MayHaveChanged()) {
      const std::uint64_t fingerprint = FingerprintOf(table.game.engine());
      // Guards against false alarms: a reported change must come with a draw list that really
      // differs from the last one looked at.
      EXPECT_NE(fingerprint, looked) << "frame " << frame << " looked the same";
      looked = fingerprint;
      table.Look();
      ++looks;
    }
  }
  // The fingerprint check lets real changes through however often they come. This bound catches
  // something that keeps redrawing an idle table: at most 4 of the 180 frames may need a look.
  EXPECT_LE(looks, 4);
}

TEST(FrameChangeWatch, AssigningWhatIsAlreadyThereChangesNothing) {
  WatchedTable table;
  Text& text = table.ShownText();
  text.text = text.text.value();
  text.color = text.color.value();
  // Edit gives write access to a single member of the font. Asking for it must not count as a
  // change when the value written is the one already there.
  text.font.Edit()->bold = text.font->bold;
  GameObject& card = table.Card();
  card.SetPosition(card.position());
  card.Translate({});
  card.SetActive(true);
  table.CardSprite().enabled = true;
  EXPECT_FALSE(table.MayHaveChanged());
}

TEST(FrameChangeWatch, EachChangeToWhatIsDrawnIsSeen) {
  struct Case {
    const char* change;
    // An ASSERT inside one of these functions leaves only that function, and the loop below still
    // goes on to its own checks.
    std::function<void(WatchedTable&)> apply;
  };
  const std::vector<Case> cases{
      {"a card moves", [](WatchedTable& table) { table.Card().Translate({0.01F, 0, 0}); }},
      {"a card is placed", [](WatchedTable& table) { table.Card().SetPosition({1, 2, 5}); }},
      {"a card is mirrored", [](WatchedTable& table) { table.Card().SetLocalScale({-1, 1, 1}); }},
      {"a card is hidden", [](WatchedTable& table) { table.Card().SetActive(false); }},
      {"a card goes under another", [](WatchedTable& table) { table.Card().SetParent(&table.OtherCard()); }},
      {"an object is destroyed", [](WatchedTable& table) { table.game.scene().Destroy(table.LookedAtWidget()); }},
      {"a card's picture", [](WatchedTable& table) { table.CardSprite().sprite = {"card/back"}; }},
      {"a card's tint", [](WatchedTable& table) { table.CardSprite().color = Color::Cyan(); }},
      {"a card's size", [](WatchedTable& table) { table.CardSprite().size = Size{2, 2}; }},
      {"a card's sprite disabled", [](WatchedTable& table) { table.CardSprite().enabled = false; }},
      {"a widget destroyed",
       [](WatchedTable& table) { table.game.scene().Destroy(table.LookedAtWidget().RequireComponent<Image>()); }},
      {"a widget added", [](WatchedTable& table) { table.Card().AddComponent<Image>(); }},
      {"an object made from another",
       [](WatchedTable& table) { table.game.scene().Instantiate(table.Card(), {0, 0, 0}, nullptr); }},
      {"a text", [](WatchedTable& table) { table.ShownText().text = "changed"; }},
      {"a text's colour", [](WatchedTable& table) { table.ShownText().color = Color::Cyan(); }},
      {"a text fades", [](WatchedTable& table) { table.ShownText().color.Edit()->a = 0.5F; }},
      {"a text's font", [](WatchedTable& table) { table.ShownText().font.Edit()->size = 2; }},
      {"a text's alignment", [](WatchedTable& table) { table.ShownText().alignment = TextAlignment::Right; }},
      {"a button greyed", [](WatchedTable& table) { table.ShownButton().interactable = false; }},
      {"a button's size", [](WatchedTable& table) { table.ShownButton().size = Size{9, 9}; }},
      {"a check box ticked",
       [](WatchedTable& table) {
         ASSERT_TRUE(table.game.Press("menu"));
         table.game.Settle();
         // The open panel is looked at first, so that the tick alone, and not the panel's opening,
         // is what the watch has to notice.
         table.Look();
         table.AToggle().isOn = !table.AToggle().isOn;
       }},
      {"an image's picture", [](WatchedTable& table) { table.game.scene().FindComponent<Image>()->sprite = {"another"}; }},
      {"a panel opens", [](WatchedTable& table) { ASSERT_TRUE(table.game.Press("menu")); }},
      {"the screen resizes", [](WatchedTable& table) { table.game.engine().camera().SetScreenSize(600, 960); }},
      {"the view moves", [](WatchedTable& table) { table.game.engine().camera().SetView({1, 0, -10}, {10, 10}); }},
  };
  for (const Case& testCase : cases) {
    WatchedTable table;
    // Without this a watch that reported a change at all times would pass the check after the
    // change.
    ASSERT_FALSE(table.MayHaveChanged()) << testCase.change;
    testCase.apply(table);
    EXPECT_TRUE(table.MayHaveChanged()) << testCase.change;
    // Some changes, such as an opening panel, go on for several frames. They have to come to rest
    // before the look, or the last check would see the next step of the movement.
    table.game.Settle();
    table.Look();
    EXPECT_FALSE(table.MayHaveChanged()) << testCase.change << ", settled and looked at";
  }
}

// A panel's opening is drawn from the game time alone: every frame until it ends differs.
TEST(FrameChangeWatch, APanelOpeningIsSeenUntilItEnds) {
  WatchedTable table;
  const FrameClock& clock = table.game.engine().clock();
  ASSERT_TRUE(table.game.Press("menu"));
  const double opened = clock.time();
  while (clock.time() < opened + Animator::kPlaySeconds) {
    EXPECT_TRUE(table.MayHaveChanged()) << "at " << clock.time() - opened << " s";
    // Looking before the next frame runs makes each pass compare two neighbouring frames, not the
    // current one with the closed panel.
    table.Look();
    table.game.RunFrames(1);
  }
  // The loop's last frame went past the end of the animation but was not looked at, so it still
  // counts as changed. Only after one more look and frame must the watch be quiet.
  EXPECT_TRUE(table.MayHaveChanged()) << "the opened panel has not been drawn yet";
  table.Look();
  table.game.RunFrames(1);
  EXPECT_FALSE(table.MayHaveChanged());
}

// Whenever the watch sees no change, the draw list is the one last looked at: played through
// the game's panels, fades, slides, countdowns and adverts, frame by frame.
TEST(FrameChangeWatch, NeverMissesAChangeWhileTheGameIsPlayed) {
  TableGame game({.consent = klondike::Consent::NotGiven});
  FrameChangeWatch watch;
  // Nothing has been looked at yet, so the watch must report a change on the first frame.
  // Otherwise that frame's fingerprint would be compared with this 0.
  std::uint64_t lookedAt = 0;
  int looks = 0;
  int frames = 0;
  // The callback holds the locals by reference and runs within the calls below that advance the
  // game. It takes the fingerprint on every frame, also when the watch reports nothing, since
  // those are the frames that could hide a missed change.
  game.AfterEveryFrame([&] {
    const Engine& engine = game.engine();
    const std::uint64_t fingerprint = FingerprintOf(engine);
    ++frames;
    if (watch.MayHaveChanged(engine.scene(), engine.camera())) {
      watch.NoticeLooked(engine.scene(), engine.camera());
      lookedAt = fingerprint;
      ++looks;
    } else {
      // Only a missed change fails here. A needless report just raises the number of looks, which
      // the last check limits.
      ASSERT_EQ(fingerprint, lookedAt) << "frame " << frames;
    }
  });
  ASSERT_TRUE(game.GiveConsent());
  game.FinishDeal();
  ASSERT_TRUE(game.RunScript("wait 2\nframes 5"));
  for (int tap = 0; tap < 4; ++tap) {
    ASSERT_TRUE(game.TapStock());
    game.Settle();
  }
  ASSERT_TRUE(game.RunScript("press menu\nwait 0.5\npress sound\nwait 0.3\nkey Escape\nwait 0.5"));
  ASSERT_TRUE(game.RunScript("press hint\nwait 5.1\npress ad-finish\nwait 1"));
  ASSERT_TRUE(game.RunScript("press undo\nwait 1.5\npress menu\npress score\nwait 0.5\nkey Escape\nwait 2"));
  // A watch that always reported a change would never miss one, so the looks must also stay below
  // half of the frames.
  EXPECT_LT(looks, frames / 2) << "a still table is not looked at again";
}

}  // namespace
}  // namespace platform::sdl
