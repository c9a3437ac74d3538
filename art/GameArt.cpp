/*
 * Fills a catalogue with the game's pictures and sounds, each stored under a name together with
 * the function that makes it. Pictures drawn on a Canvas go through OnCanvas, which wraps a
 * drawing routine into a painter that takes a size in pixels and returns the finished pixels.
 * Registration itself passes functions along and paints nothing here. The names are the link to
 * whoever asks the catalogue for a picture or clip, so renaming one here means renaming it there.
 */
#include "art/GameArt.h"

#include <functional>
#include <utility>

#include "art/CardBackPainting.h"
#include "art/CardFace.h"
#include "art/CardFacePainting.h"
#include "art/IconPainting.h"
#include "art/MusicLoop.h"
#include "art/SoundEffects.h"
#include "art/TablePainting.h"

namespace klondike::art {

namespace {

// A painter of a picture that is painted on a canvas of its size.
[[nodiscard]] platform::Catalogue::Painter OnCanvas(std::function<void(Canvas&, Lettering&)> paint) {
  // The closure owns the drawing routine, so the painter can outlive the call that made it. Each
  // call starts with a new canvas of the requested size, so no state carries over between sizes.
  return [paint = std::move(paint)](int widthPixels, int heightPixels, Lettering& lettering) {
    Canvas canvas(widthPixels, heightPixels);
    paint(canvas, lettering);
    return canvas.ToPixels();
  };
}

// The parameter is a plain function pointer, so it takes named functions and lambdas without
// captures. A painter that needs a captured value has to use OnCanvas directly, as the card faces
// do.
[[nodiscard]] platform::Catalogue::Painter WithoutLetters(void (*paint)(Canvas&)) {
  return OnCanvas([paint](Canvas& canvas, Lettering& /*lettering*/) { paint(canvas); });
}

void AddCardPictures(platform::Catalogue& catalogue) {
  for (const Suit suit : {Suit::Clubs, Suit::Diamonds, Suit::Hearts, Suit::Spades}) {
    for (int value = kAce; value <= kKing; ++value) {
      const CardFace face{suit, value};
      // The face is captured by value because the painter can be called after this loop's variable
      // is gone.
      catalogue.AddPicture(CardPictureName(CardNameOf(face)), OnCanvas([face](Canvas& canvas, Lettering& lettering) {
                             PaintCardFace(canvas, lettering, face);
                           }));
    }
  }
  // PaintCardBack wants a frame as well as a canvas, hence the small lambda; PaintStock already
  // has the right signature.
  catalogue.AddPicture("card/back", WithoutLetters([](Canvas& canvas) { PaintCardBack(canvas, canvas.Whole()); }));
  catalogue.AddPicture("stock", WithoutLetters(PaintStock));
  // The window's icon is the ace of hearts, as the table shows it.
  catalogue.SetIconPicture(CardPictureName("HA"));
}

void AddTablePictures(platform::Catalogue& catalogue) {
  // The felt painter returns its pixels itself, so it is registered without the OnCanvas wrapper.
  catalogue.AddPicture(platform::kBackdropPicture, [](int widthPixels, int heightPixels, Lettering& /*lettering*/) {
    return PaintTableFelt(widthPixels, heightPixels);
  });
  const auto emptyPlace = [](PlaceMark mark) {
    return OnCanvas([mark](Canvas& canvas, Lettering& lettering) { PaintEmptyPlace(canvas, lettering, mark); });
  };
  catalogue.AddPicture("outline/foundation", emptyPlace(PlaceMark::Ace));
  catalogue.AddPicture("outline/column", emptyPlace(PlaceMark::King));
  catalogue.AddPicture("outline/stock", emptyPlace(PlaceMark::Recycle));
  catalogue.AddPicture("outline/focus", WithoutLetters(PaintFocusRing));
}

void AddIcons(platform::Catalogue& catalogue) {
  catalogue.AddPicture("icon/menu", WithoutLetters(PaintMenuIcon));
  catalogue.AddPicture("icon/close", WithoutLetters(PaintCloseIcon));
  // Each lambda fixes one state of the icon, since a painter is given only a size and lettering.
  // On and off are therefore two separate pictures.
  catalogue.AddPicture("icon/soundOn", WithoutLetters([](Canvas& canvas) { PaintSpeakerIcon(canvas, SpeakerSound::On); }));
  catalogue.AddPicture("icon/soundOff",
                       WithoutLetters([](Canvas& canvas) { PaintSpeakerIcon(canvas, SpeakerSound::Off); }));
  catalogue.AddPicture("icon/musicOn",
                       WithoutLetters([](Canvas& canvas) { PaintMusicIcon(canvas, MusicPlaying::On); }));
  catalogue.AddPicture("icon/musicOff",
                       WithoutLetters([](Canvas& canvas) { PaintMusicIcon(canvas, MusicPlaying::Off); }));
}

void AddClips(platform::Catalogue& catalogue) {
  catalogue.AddClip("shuffle", SynthesizeShuffle);
  catalogue.AddClip("card1", SynthesizeCardFlick);
  catalogue.AddClip("cardStack", SynthesizeCardPlaced);
  catalogue.AddClip("undo", SynthesizeUndo);
  catalogue.AddClip("tada", SynthesizeFanfare);
  catalogue.AddClip("aruba", SynthesizeMusicLoop);
}

}  // namespace

// Registration builds its names here too, so using this function for lookups keeps the prefix the
// same on both sides.
std::string CardPictureName(std::string_view cardName) { return "card/" + std::string(cardName); }

void AddGameArt(platform::Catalogue& catalogue) {
  AddCardPictures(catalogue);
  AddTablePictures(catalogue);
  AddIcons(catalogue);
  AddClips(catalogue);
}

}  // namespace klondike::art
