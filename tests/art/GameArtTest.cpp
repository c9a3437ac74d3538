/*
 * Checks that the catalogue of pictures and sounds covers what a running table names, and that
 * what it makes has the asked shape. NamesOf walks a scene's objects and gathers the names their
 * components hold into two sets; the parameterized test then looks each name up in that same
 * engine's catalogue, once per input handler. The other tests build a catalogue of their own and
 * run no game. They judge results by size or emptiness, so a change of colours or of the sound
 * itself does not fail them.
 */
#include "art/GameArt.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "cards/UpdateSprite.h"
#include "moves/UserInput.h"
#include "platform/Catalogue.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "results/ScoreKeeper.h"
#include "shell/Pupal.h"
#include "shell/UIButtons.h"
#include "table/Solitaire.h"
#include "tests/support/TableGame.h"

namespace klondike {
namespace {

// Lends no letters: the pictures are still painted, without their text.
class NoLettering : public platform::Lettering {
 public:
  // The empty image stands for "no text drawn", so a painter that asks for letters has to cope
  // with getting none.
  [[nodiscard]] platform::TextImage Render(std::string_view /*text*/, float /*capitalHeight*/,
                                           float /*maximumWidth*/) override {
    return {};
  }
};

// Sets keep each name once however many objects share it, so the size of `pictures` counts
// distinct names and not holders.
struct NamesInScene {
  std::set<std::string> pictures;
  std::set<std::string> clips;

  // An empty field is skipped: it names nothing, and looking it up would fail the test for a
  // picture nobody asked for. The two overloads pick the set by the argument's type, so NamesOf
  // can hand over a field without saying which it is.
  void Add(const platform::Picture& picture) {
    if (!picture.IsNone()) {
      pictures.insert(picture.name);
    }
  }
  void Add(const platform::AudioClip& clip) {
    if (!clip.IsNone()) {
      clips.insert(clip.name);
    }
  }
};

// Every picture and clip the scene's objects hold, those of hidden objects and those kept for
// later (the other sound icon, the card faces still face down) too.
NamesInScene NamesOf(const platform::Scene& scene) {
  NamesInScene names;
  for (const auto& object : scene.objects()) {
    // The checks stand side by side, not as else-branches, because one object may carry several of
    // these components. A new component that holds pictures or clips needs its own check here, or
    // its names go untested.
    if (const auto* sprite = object->GetComponent<platform::SpriteRenderer>(); sprite != nullptr) {
      names.Add(sprite->sprite);
    }
    if (const auto* card = object->GetComponent<UpdateSprite>(); card != nullptr) {
      names.Add(card->cardFace);
      names.Add(card->cardBack);
    }
    if (const auto* buttons = object->GetComponent<UIButtons>(); buttons != nullptr) {
      names.Add(buttons->soundOn);
      names.Add(buttons->soundOff);
      names.Add(buttons->musicOn);
      names.Add(buttons->musicOff);
    }
    if (const auto* table = object->GetComponent<Solitaire>(); table != nullptr) {
      for (const platform::Picture& face : table->cardFaces) {
        names.Add(face);
      }
      names.Add(table->shuffle);
    }
    if (const auto* handler = object->GetComponent<UserInput>(); handler != nullptr) {
      names.Add(handler->card1);
      names.Add(handler->cardStack);
      names.Add(handler->undo);
    }
    if (const auto* keeper = object->GetComponent<ScoreKeeper>(); keeper != nullptr) {
      names.Add(keeper->tada);
    }
    if (const auto* music = object->GetComponent<Pupal>(); music != nullptr) {
      names.Add(music->aruba);
    }
  }
  return names;
}

class GameArtTest : public ::testing::TestWithParam<InputHandler> {};

// A name the scene uses that the catalogue lacks would be a card or a sound that silently
// never shows or plays, on every front end.
TEST_P(GameArtTest, TheFrontEndKnowsEveryPictureAndClipTheSceneNames) {
  TableGame game({.input = GetParam()});
  game.RunFrames(5);
  const platform::Catalogue& catalogue = game.engine().catalogue();
  const NamesInScene names = NamesOf(game.scene());
  // The floor keeps the loops below from passing on an empty or short collection: at least a
  // deck's worth of distinct names and one more must have been found.
  EXPECT_GE(names.pictures.size(), std::size_t{kDeckSize + 1});
  for (const std::string& picture : names.pictures) {
    EXPECT_TRUE(catalogue.HasPicture(picture)) << picture;
  }
  for (const std::string& clip : names.clips) {
    EXPECT_TRUE(catalogue.HasClip(clip)) << clip;
  }
  // NamesOf reads component fields only, so the backdrop and the icon are looked up on their own.
  EXPECT_TRUE(catalogue.HasPicture(platform::kBackdropPicture));
  EXPECT_TRUE(catalogue.HasPicture(catalogue.iconPicture()));
}

INSTANTIATE_TEST_SUITE_P(EachHandler, GameArtTest, ::testing::Values(InputHandler::Touch, InputHandler::Mouse),
                         [](const ::testing::TestParamInfo<InputHandler>& info) {
                           // The text becomes the end of the test's name, so a failure shows Mouse
                           // or Touch instead of an index.
                           return info.param == InputHandler::Mouse ? "Mouse" : "Touch";
                         });

TEST(GameArt, NamesEachCardsPictureFromItsCardName) {
  platform::Catalogue catalogue;
  art::AddGameArt(catalogue);
  for (const std::string& card : GenerateDeck()) {
    EXPECT_TRUE(catalogue.HasPicture(art::CardPictureName(card))) << card;
  }
  EXPECT_EQ(art::CardPictureName("H10"), "card/H10");
  // The ace is written HA, so H1 names no card, and X is no suit: only names of the deck may be
  // registered.
  EXPECT_FALSE(catalogue.HasPicture("card/H1"));
  EXPECT_FALSE(catalogue.HasPicture("card/X10"));
}

TEST(GameArt, PaintsAPictureAtTheAskedSizeAndNothingForAnUnknownName) {
  platform::Catalogue catalogue;
  art::AddGameArt(catalogue);
  NoLettering lettering;
  for (const std::string name : {"card/HK", "card/back", "table", "outline/column", "icon/menu"}) {
    const platform::Pixels pixels = catalogue.Paint(name, 30, 42, lettering);
    EXPECT_EQ(pixels.width, 30) << name;
    EXPECT_EQ(pixels.height, 42) << name;
    // Four bytes a pixel: 30 * 42 * 4 = 5040 bytes, with no padding between rows.
    EXPECT_EQ(pixels.bytes.size(), std::size_t{30 * 42 * 4}) << name;
  }
  // HKK begins with the valid name HK, so the lookup must compare whole names and not beginnings.
  EXPECT_TRUE(catalogue.Paint("card/HKK", 30, 42, lettering).IsEmpty());
  // A size without area must give no pixels, not a wrapped-round allocation.
  EXPECT_TRUE(catalogue.Paint("table", -30, -42, lettering).IsEmpty());
  EXPECT_TRUE(catalogue.Paint("card/HK", 0, 42, lettering).IsEmpty());
  // An unknown clip gives an empty list of samples, just as an unknown picture gives empty pixels;
  // neither throws.
  EXPECT_FALSE(catalogue.Synthesize("card1", 22050).empty());
  EXPECT_TRUE(catalogue.Synthesize("card2", 22050).empty());
}

// Both painters ignore the asked 9 by 9 and differ in width, 1 against 2, and the recipes differ
// in their number of samples, 1 against 2. The results therefore tell which registration was used:
// the later one has to win.
TEST(Catalogue, ANameRegisteredAgainTakesTheNewPainterAndRecipe) {
  platform::Catalogue catalogue;
  NoLettering lettering;
  catalogue.AddPicture("dot", [](int, int, platform::Lettering&) { return platform::Pixels(1, 1); });
  catalogue.AddPicture("dot", [](int, int, platform::Lettering&) { return platform::Pixels(2, 1); });
  catalogue.AddClip("beep", [](int) { return std::vector<std::int16_t>{1}; });
  catalogue.AddClip("beep", [](int) { return std::vector<std::int16_t>{2, 2}; });
  EXPECT_EQ(catalogue.Paint("dot", 9, 9, lettering).width, 2);
  EXPECT_EQ(catalogue.Synthesize("beep", 8000).size(), 2U);
}

}  // namespace
}  // namespace klondike
