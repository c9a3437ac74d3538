#include "art/SuitShape.h"

namespace klondike::art {

namespace {

// The heart's own width (see DistanceToHeart), to bring it to one unit.
constexpr float kHeartWidth = 1.207F;
constexpr float kHeartHeight = 1.104F;
// A taller heart than the geometric one looks more like the printed symbol.
constexpr float kHeartStretch = 0.92F;

[[nodiscard]] float DistanceToHeartSuit(Point point) {
  const Point heart{point.x * kHeartWidth, (point.y * kHeartStretch + 0.5F) * kHeartWidth - kHeartHeight};
  return DistanceToHeart(heart) / kHeartWidth;
}

[[nodiscard]] float DistanceToDiamondSuit(Point point) {
  return DistanceToRhombus(point, {0, 0}, {0.42F, 0.58F});
}

// The flared foot shared by spades and clubs: a triangle with its sides hollowed by two discs.
[[nodiscard]] float DistanceToStem(Point point) {
  const float triangle = DistanceToTriangle(point, {0.0F, 0.05F}, {-0.22F, 0.56F}, {0.22F, 0.56F});
  const float hollows =
      Unite(DistanceToCircle(point, {-0.36F, 0.32F}, 0.25F), DistanceToCircle(point, {0.36F, 0.32F}, 0.25F));
  return Subtract(triangle, hollows);
}

[[nodiscard]] float DistanceToSpadeSuit(Point point) {
  const Point heart{point.x * kHeartWidth, -(point.y * kHeartStretch + 0.55F) * kHeartWidth};
  return Unite(DistanceToHeart(heart) / kHeartWidth, DistanceToStem(point));
}

[[nodiscard]] float DistanceToClubSuit(Point point) {
  constexpr float leafRadius = 0.245F;
  const float leaves = Unite(DistanceToCircle(point, {0.0F, -0.29F}, leafRadius),
                             Unite(DistanceToCircle(point, {-0.255F, 0.1F}, leafRadius),
                                   DistanceToCircle(point, {0.255F, 0.1F}, leafRadius)));
  const float heart = DistanceToCircle(point, {0.0F, 0.0F}, 0.16F);
  return Unite(Unite(leaves, heart), DistanceToStem(point));
}

}  // namespace

float DistanceToSuit(Suit suit, Point point) {
  switch (suit) {
    case Suit::Clubs: return DistanceToClubSuit(point);
    case Suit::Diamonds: return DistanceToDiamondSuit(point);
    case Suit::Hearts: return DistanceToHeartSuit(point);
    case Suit::Spades: return DistanceToSpadeSuit(point);
  }
  return DistanceToHeartSuit(point);
}

void PaintSuit(Canvas& canvas, Suit suit, Point centre, float size, Orientation orientation, Color colour) {
  FillPlacedShape(
      canvas, centre, size, {0.5F, 0.6F}, orientation,
      [suit](Point point) { return DistanceToSuit(suit, point); }, colour);
}

}  // namespace klondike::art
