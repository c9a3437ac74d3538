/*
 * Paints a card's face in layers: the blank card, then the design in the middle chosen by value,
 * then the corner indexes. Positions are shares of the card's width and height, so the same layout
 * serves any canvas size. Designs that read from both ends are laid out for the upright half only
 * and painted a second time after a half turn. Court headwear is described by distance functions
 * in a small coordinate system of its own, centred on 0 with y growing downwards, and is scaled
 * when it is placed.
 */
#include "art/CardFacePainting.h"

#include <array>
#include <span>

#include "art/SuitShape.h"
#include "platform/CardShape.h"

namespace klondike::art {

namespace {

constexpr Color kFaceWhite{1.0F, 1.0F, 1.0F, 1.0F};
constexpr Color kBorderGrey{0.6F, 0.6F, 0.62F, 1.0F};
constexpr Color kRed{0.8F, 0.06F, 0.12F, 1.0F};
constexpr Color kBlack{0.07F, 0.07F, 0.09F, 1.0F};
constexpr Color kPanelCream{0.99F, 0.95F, 0.85F, 1.0F};
constexpr Color kGold{0.9F, 0.7F, 0.2F, 1.0F};
constexpr Color kGoldShadow{0.5F, 0.36F, 0.06F, 1.0F};

// The corner index, in shares of the card's width (across) and height (down). The whole index
// sits in the top 28% and the left 25% of the card, the parts that stay in sight when cards
// overlap in a column or in the fanned waste.
constexpr float kIndexCentreAcross = 0.135F;
constexpr float kIndexTopDown = 0.04F;
constexpr float kIndexCapitalDown = 0.115F;
// Centred on 0.135, text of this width spans 0.035 to 0.235 of the card, inside the left quarter
// that stays in sight.
constexpr float kIndexWidestAcross = 0.2F;
constexpr float kIndexGapDown = 0.022F;
constexpr float kIndexSuitAcross = 0.13F;
// The shares down add up to 0.04 + 0.115 + 0.022 + 0.093 = 0.27, just within the 28% that
// overlapping cards leave visible. Raising one of them means lowering another.
constexpr float kIndexSuitDown = 0.093F;

// Pip positions: columns and rows of the pip area in shares of the card.
constexpr float kPipLeftAcross = 0.345F;
constexpr float kPipRightAcross = 0.655F;
constexpr float kPipTopDown = 0.2F;
constexpr float kPipBottomDown = 0.8F;
constexpr float kPipSizeAcross = 0.18F;
constexpr float kAceSizeAcross = 0.5F;

// A pip's place: 0 is the left column or top row, 1 the right column or bottom row.
struct PipPlace {
  float across = 0.5F;
  float down = 0.5F;
};

constexpr float kThird = 1.0F / 3.0F;
// Nines and tens have four rows in the side columns, a third apart. A sixth is halfway between the
// first two rows, where the ten's upper middle pip sits; five sixths mirrors it below.
constexpr float kSixth = 1.0F / 6.0F;
constexpr std::array<PipPlace, 2> kTwo{{{0.5F, 0}, {0.5F, 1}}};
constexpr std::array<PipPlace, 3> kThree{{{0.5F, 0}, {0.5F, 0.5F}, {0.5F, 1}}};
constexpr std::array<PipPlace, 4> kFour{{{0, 0}, {1, 0}, {0, 1}, {1, 1}}};
constexpr std::array<PipPlace, 5> kFive{{{0, 0}, {1, 0}, {0.5F, 0.5F}, {0, 1}, {1, 1}}};
constexpr std::array<PipPlace, 6> kSix{{{0, 0}, {1, 0}, {0, 0.5F}, {1, 0.5F}, {0, 1}, {1, 1}}};
// The single pip at 0.25 has no partner in the lower half, so a seven looks different when turned.
// The eight adds that partner at 0.75.
constexpr std::array<PipPlace, 7> kSeven{
    {{0, 0}, {1, 0}, {0.5F, 0.25F}, {0, 0.5F}, {1, 0.5F}, {0, 1}, {1, 1}}};
constexpr std::array<PipPlace, 8> kEight{
    {{0, 0}, {1, 0}, {0.5F, 0.25F}, {0, 0.5F}, {1, 0.5F}, {0.5F, 0.75F}, {0, 1}, {1, 1}}};
constexpr std::array<PipPlace, 9> kNine{{{0, 0},
                                         {1, 0},
                                         {0, kThird},
                                         {1, kThird},
                                         {0.5F, 0.5F},
                                         {0, 2 * kThird},
                                         {1, 2 * kThird},
                                         {0, 1},
                                         {1, 1}}};
constexpr std::array<PipPlace, 10> kTen{{{0, 0},
                                         {1, 0},
                                         {0.5F, kSixth},
                                         {0, kThird},
                                         {1, kThird},
                                         {0, 2 * kThird},
                                         {1, 2 * kThird},
                                         {0.5F, 5 * kSixth},
                                         {0, 1},
                                         {1, 1}}};

// The spans point into constant tables that live as long as the program, so they can be kept
// freely. Aces, court cards and values out of range give an empty span, for which no pips are
// painted.
[[nodiscard]] std::span<const PipPlace> PipPlacesOf(int value) {
  switch (value) {
    case 2: return kTwo;
    case 3: return kThree;
    case 4: return kFour;
    case 5: return kFive;
    case 6: return kSix;
    case 7: return kSeven;
    case 8: return kEight;
    case 9: return kNine;
    case 10: return kTen;
    default: return {};
  }
}

[[nodiscard]] Color ColourOf(Suit suit) { return IsRed(suit) ? kRed : kBlack; }

// Where a point of the upright half of a double-ended design lands on the card.
[[nodiscard]] Point Orient(Frame card, Point upright, Orientation orientation) {
  // Mirroring both coordinates is a half turn about the card's centre: on a card of 200 by 280,
  // the point (27, 11) lands on (173, 269).
  return orientation == Orientation::Upright ? upright
                                             : Point{card.width - upright.x, card.height - upright.y};
}

// Blends text with the top of its capitals centred on `capitalTopCentre` of the upright half.
void PaintText(Canvas& canvas, const TextImage& text, Point capitalTopCentre, Orientation orientation,
               Color colour) {
  const Frame card = canvas.Whole();
  // The position is rounded to whole pixels because the image is blended pixel for pixel. The row
  // capitalTop of the image, not its first row, is what lands on the requested height.
  const int left =
      static_cast<int>(std::lround(capitalTopCentre.x - static_cast<float>(text.coverage.width) / 2));
  const int top = static_cast<int>(std::lround(capitalTopCentre.y)) - text.capitalTop;
  if (orientation == Orientation::Upright) {
    canvas.BlendImage(text.coverage, left, top, colour, orientation);
    return;
  }
  // The turned copy needs its own top-left corner, so the image's size is subtracted as well. On a
  // card 200 wide, a text 30 wide with its left at 12 goes to 200 - 12 - 30 = 158, leaving the
  // same 12 pixels on the right.
  canvas.BlendImage(text.coverage, static_cast<int>(card.width) - left - text.coverage.width,
                    static_cast<int>(card.height) - top - text.coverage.height, colour, orientation);
}

void PaintIndex(Canvas& canvas, Lettering& font, CardFace face) {
  const Frame card = canvas.Whole();
  const Color colour = ColourOf(face.suit);
  const float capitalHeight = card.height * kIndexCapitalDown;
  // The text is rendered once, before the loop, and the same image serves both corners.
  const TextImage text = font.Render(ValueText(face.value), capitalHeight, card.width * kIndexWidestAcross);
  // Taking the smaller of the two limits keeps the suit within the index area even when the canvas
  // has unusual proportions.
  const float suitSize = std::min(card.width * kIndexSuitAcross, card.height * kIndexSuitDown);
  const Point textTop = card.At(kIndexCentreAcross, kIndexTopDown);
  // The suit's height is worked out from the nominal capital height and not from the rendered
  // image, so suits line up from card to card whatever the text measures.
  const Point suitCentre{textTop.x,
                         textTop.y + capitalHeight + card.height * kIndexGapDown + suitSize * 0.55F};
  for (const Orientation orientation : {Orientation::Upright, Orientation::Turned}) {
    PaintText(canvas, text, textTop, orientation, colour);
    PaintSuit(canvas, face.suit, Orient(card, suitCentre, orientation), suitSize, orientation, colour);
  }
}

void PaintPips(Canvas& canvas, CardFace face) {
  const Frame card = canvas.Whole();
  const float size = card.width * kPipSizeAcross;
  for (const PipPlace place : PipPlacesOf(face.value)) {
    // The place is a blend between the edges of the pip area: across 0.5 gives 0.345 + 0.31 * 0.5
    // = 0.5, and down 0.25 gives 0.2 + 0.6 * 0.25 = 0.35.
    const Point centre = card.At(kPipLeftAcross + (kPipRightAcross - kPipLeftAcross) * place.across,
                                 kPipTopDown + (kPipBottomDown - kPipTopDown) * place.down);
    // The comparison is strict, so pips exactly on the middle row stay upright.
    const Orientation orientation = place.down > 0.5F ? Orientation::Turned : Orientation::Upright;
    PaintSuit(canvas, face.suit, centre, size, orientation, ColourOf(face.suit));
  }
}

void PaintAce(Canvas& canvas, CardFace face) {
  const Frame card = canvas.Whole();
  PaintSuit(canvas, face.suit, card.Centre(), card.width * kAceSizeAcross, Orientation::Upright,
            ColourOf(face.suit));
}

// The court panel: a framed rectangle with the two corner indexes cut out of it.
constexpr float kPanelMarginAcross = 0.06F;
constexpr float kPanelMarginDown = 0.035F;
constexpr float kNotchAcross = 0.265F;
constexpr float kNotchDown = 0.295F;

// The notches are boxes centred on two opposite corners of the card, so only a quarter of each
// lies on it and its half size is how far it cuts in. On a card 200 wide a notch reaches x = 53,
// while the widest index text ends at 47. Changes to the index constants must keep that clearance.
[[nodiscard]] float DistanceToCourtPanel(Frame card, Point point) {
  const float rounding = card.width * 0.04F;
  const Frame panel{card.width * kPanelMarginAcross, card.height * kPanelMarginDown,
                    card.width * (1 - 2 * kPanelMarginAcross), card.height * (1 - 2 * kPanelMarginDown)};
  const Point notchHalf{card.width * kNotchAcross, card.height * kNotchDown};
  const float notches = Unite(DistanceToRoundedBox(point, {0, 0}, notchHalf, rounding),
                              DistanceToRoundedBox(point, {card.width, card.height}, notchHalf, rounding));
  return Subtract(DistanceToRoundedBox(point, panel.Centre(), panel.HalfSize(), rounding), notches);
}

// The spikes start at 0.12 although the band begins at 0.08; the overlap joins them without a
// seam.
[[nodiscard]] float DistanceToKingsCrown(Point point) {
  const float band = DistanceToRoundedBox(point, {0, 0.18F}, {0.42F, 0.1F}, 0.02F);
  const float spikes =
      Unite(DistanceToTriangle(point, {-0.42F, 0.12F}, {-0.42F, -0.26F}, {-0.1F, 0.12F}),
            Unite(DistanceToTriangle(point, {-0.2F, 0.12F}, {0, -0.36F}, {0.2F, 0.12F}),
                  DistanceToTriangle(point, {0.42F, 0.12F}, {0.42F, -0.26F}, {0.1F, 0.12F})));
  const float balls = Unite(
      DistanceToCircle(point, {-0.42F, -0.28F}, 0.07F),
      Unite(DistanceToCircle(point, {0, -0.39F}, 0.08F), DistanceToCircle(point, {0.42F, -0.28F}, 0.07F)));
  return Unite(band, Unite(spikes, balls));
}

[[nodiscard]] float DistanceToQueensCoronet(Point point) {
  const float band = DistanceToRoundedBox(point, {0, 0.2F}, {0.36F, 0.08F}, 0.02F);
  // Intersecting with y - 0.16 keeps only the part of the circle above that height. The cut lies
  // inside the band, which covers 0.12 to 0.28, so it never shows.
  const float dome = Intersect(DistanceToCircle(point, {0, 0.14F}, 0.36F), point.y - 0.16F);
  const float orb = Unite(DistanceToCircle(point, {0, -0.3F}, 0.08F),
                          DistanceToSegment(point, {0, -0.3F}, {0, -0.2F}, 0.03F));
  const float pearls =
      Unite(DistanceToCircle(point, {-0.33F, 0.02F}, 0.07F), DistanceToCircle(point, {0.33F, 0.02F}, 0.07F));
  return Unite(Unite(band, dome), Unite(orb, pearls));
}

[[nodiscard]] float DistanceToJacksCap(Point point) {
  const float dome = Intersect(DistanceToCircle(point, {-0.04F, 0.16F}, 0.3F), point.y - 0.16F);
  const float brim = DistanceToRoundedBox(point, {0.04F, 0.2F}, {0.44F, 0.07F}, 0.06F);
  // The feather is the lens where two circles overlap. Their centres are about 0.51 apart and
  // their radii add up to 0.64, which leaves a lens about 0.13 thick; moving the centres further
  // apart thins it.
  const float feather = Intersect(DistanceToCircle(point, {-0.02F, -0.36F}, 0.32F),
                                  DistanceToCircle(point, {-0.38F, 0.0F}, 0.32F));
  return Unite(Unite(dome, brim), feather);
}

// The jewels set in the headwear's band, in the suit's colour.
[[nodiscard]] float DistanceToJewels(int value, Point point) {
  if (value == kKing) {
    return Unite(
        DistanceToCircle(point, {-0.22F, 0.18F}, 0.05F),
        Unite(DistanceToCircle(point, {0, 0.18F}, 0.06F), DistanceToCircle(point, {0.22F, 0.18F}, 0.05F)));
  }
  // Queen and jack share one lozenge at y = 0.2, the middle height of both the coronet's band and
  // the cap's brim. Moving either band means moving the jewel too.
  return DistanceToRhombus(point, {0, 0.2F}, {0.07F, 0.06F});
}

[[nodiscard]] float DistanceToHeadwear(int value, Point point) {
  switch (value) {
    case kJack: return DistanceToJacksCap(point);
    case kQueen: return DistanceToQueensCoronet(point);
    default: return DistanceToKingsCrown(point);
  }
}

// The upright half of the court design, in shares of the card.
constexpr float kHeadwearAcross = 0.605F;
constexpr float kHeadwearDown = 0.175F;
constexpr float kHeadwearSizeAcross = 0.32F;
constexpr float kLetterTopDown = 0.255F;
// The letter ends at 0.255 + 0.15 = 0.405 of the height, above the middle of the card, so it
// doesn't run into its turned copy.
constexpr float kLetterCapitalDown = 0.15F;
constexpr float kCourtSuitAcross = 0.3F;
constexpr float kCourtSuitDown = 0.41F;
constexpr float kCourtSuitSizeAcross = 0.2F;

void PaintHeadwear(Canvas& canvas, CardFace face, Orientation orientation) {
  const Frame card = canvas.Whole();
  const Point centre = Orient(card, card.At(kHeadwearAcross, kHeadwearDown), orientation);
  const float size = card.width * kHeadwearSizeAcross;
  // The edge is chosen in pixels, at least 0.6, and then divided by the size to get the design's
  // own units. At a size of 64 it is 1.6 / 64 = 0.025; at 16 the minimum applies and gives 0.0375.
  const float edge = std::max(0.6F, size * 0.025F) / size;
  // The extent has to cover the largest design with its outline. The king's crown reaches 0.49 to
  // the side and 0.47 upwards.
  const Point extent{0.55F, 0.5F};
  const auto headwear = [value = face.value](Point point) { return DistanceToHeadwear(value, point); };
  FillPlacedShape(
      canvas, centre, size, extent, orientation, [&](Point point) { return Outline(headwear(point), edge); },
      kGoldShadow);
  // Adding the edge to the distance shrinks the gold by that much, so the darker outline painted
  // before it stays visible around it. The jewels follow last because they lie on the gold.
  FillPlacedShape(
      canvas, centre, size, extent, orientation, [&](Point point) { return headwear(point) + edge; }, kGold);
  FillPlacedShape(
      canvas, centre, size, extent, orientation,
      [value = face.value](Point point) { return DistanceToJewels(value, point); }, ColourOf(face.suit));
}

void PaintCourt(Canvas& canvas, Lettering& font, CardFace face) {
  const Frame card = canvas.Whole();
  const Color colour = ColourOf(face.suit);
  const float frameHalfThickness = std::max(0.5F, card.width * 0.008F);
  const auto panel = [card](Point point) { return DistanceToCourtPanel(card, point); };
  canvas.FillShape(card, panel, kPanelCream);
  canvas.FillShape(
      card, [&](Point point) { return Outline(panel(point), frameHalfThickness); }, colour);
  // This second, thinner line follows the same panel shape, notches included, 3.5% of the card's
  // width further in.
  canvas.FillShape(
      card,
      [&](Point point) { return Outline(panel(point) + card.width * 0.035F, frameHalfThickness * 0.7F); },
      kGold);
  const TextImage letter =
      font.Render(ValueText(face.value), card.height * kLetterCapitalDown, card.width * 0.4F);
  for (const Orientation orientation : {Orientation::Upright, Orientation::Turned}) {
    PaintHeadwear(canvas, face, orientation);
    // PaintText takes the upright position and does the turning itself, while PaintSuit expects a
    // point that Orient has already turned. Orienting the text's point here as well would turn it
    // twice.
    PaintText(canvas, letter, card.At(kHeadwearAcross, kLetterTopDown), orientation, colour);
    PaintSuit(canvas, face.suit, Orient(card, card.At(kCourtSuitAcross, kCourtSuitDown), orientation),
              card.width * kCourtSuitSizeAcross, orientation, colour);
  }
}

}  // namespace

void PaintCardFace(Canvas& canvas, Lettering& font, CardFace face) {
  const Frame card = canvas.Whole();
  PaintCardBlank(canvas, card, kFaceWhite, kBorderGrey);
  // The order of the tests matters little, but the index has to come after the middle: the court
  // panel is filled with colour and would cover anything painted under it.
  if (face.value == kAce) {
    PaintAce(canvas, face);
  } else if (face.value >= kJack) {
    PaintCourt(canvas, font, face);
  } else {
    PaintPips(canvas, face);
  }
  PaintIndex(canvas, font, face);
}

}  // namespace klondike::art
