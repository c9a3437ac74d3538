/*
 * Draws the white icons for the menu, closing, sound and music. Each icon joins its parts with
 * Unite into a single distance function and fills that once, so overlapping parts blend into one
 * shape without seams. The menu bars span the whole canvas, while the other icons are laid out in
 * the centred square that IconSquare returns and so keep their proportions on any canvas. The off
 * states of sound and music put a small cross from PaintCross on the right.
 */
#include "art/IconPainting.h"

#include <algorithm>
#include <numbers>

namespace klondike::art {
namespace {

constexpr Color kIconWhite{1, 1, 1, 1};

// The largest square in the middle of the canvas, where every icon is drawn.
Frame IconSquare(const Canvas& canvas) {
  // A canvas of 60 by 40 gives a square with side 40 that starts at x = 10.
  const Frame whole = canvas.Whole();
  const float side = std::min(whole.width, whole.height);
  return Frame::Around(whole.Centre(), {side / 2, side / 2});
}

void PaintCross(Canvas& canvas, Frame square, float halfThickness) {
  const Point topLeft = square.At(0.15F, 0.15F);
  const Point bottomRight = square.At(0.85F, 0.85F);
  const Point topRight = square.At(0.85F, 0.15F);
  const Point bottomLeft = square.At(0.15F, 0.85F);
  // The negative inset widens the painted area by a pixel on each side, which leaves room for the
  // soft edges of the arms.
  canvas.FillShape(
      square.Inset(-1),
      [&](Point point) {
        return Unite(DistanceToSegment(point, topLeft, bottomRight, halfThickness),
                     DistanceToSegment(point, topRight, bottomLeft, halfThickness));
      },
      kIconWhite);
}

// A note's head is wider than it is high, as a written one.
float DistanceToNoteHead(Point point, Point centre, float radius) {
  // Scaling the offsets before measuring a circle gives an oval: 0.8 across makes the half width
  // 1.25 radii, and 1.15 down makes the half height about 0.87.
  const Point stretched{centre.x + (point.x - centre.x) * 0.8F, centre.y + (point.y - centre.y) * 1.15F};
  return DistanceToCircle(stretched, centre, radius);
}

}  // namespace

void PaintMenuIcon(Canvas& canvas) {
  const Frame whole = canvas.Whole();
  const float halfThickness = whole.height * 0.075F;
  canvas.FillShape(
      whole,
      [&](Point point) {
        // The starting distance is larger than any on the canvas, so the first bar replaces it.
        float distance = 1e9F;
        // With a half thickness of 7.5% of the height, the first bar covers 12.5% to 27.5% and the
        // next begins at 42.5%, so the gaps are as thick as the bars.
        for (const float down : {0.2F, 0.5F, 0.8F}) {
          distance = Unite(distance, DistanceToSegment(point, whole.At(0.12F, down), whole.At(0.88F, down),
                                                       halfThickness));
        }
        return distance;
      },
      kIconWhite);
}

void PaintCloseIcon(Canvas& canvas) {
  const Frame square = IconSquare(canvas);
  PaintCross(canvas, square, square.width * 0.07F);
}

void PaintSpeakerIcon(Canvas& canvas, SpeakerSound sound) {
  const Frame square = IconSquare(canvas);
  const float unit = square.width;
  const Point boxCentre = square.At(0.16F, 0.5F);
  // The cone's tip lies inside the box, which spans 0.06 to 0.26 across, so the two join up.
  // Subtracting 0.02 of the square from its distance below makes the cone slightly larger and
  // rounds its corners.
  const Point cone[3] = {square.At(0.12F, 0.5F), square.At(0.5F, 0.12F), square.At(0.5F, 0.88F)};
  canvas.FillShape(
      square,
      [&](Point point) {
        return Unite(DistanceToRoundedBox(point, boxCentre, {unit * 0.1F, unit * 0.14F}, unit * 0.03F),
                     DistanceToTriangle(point, cone[0], cone[1], cone[2]) - unit * 0.02F);
      },
      kIconWhite);
  if (sound == SpeakerSound::Off) {
    // The cross's square covers 0.58 to 0.98 across, clear of the cone, which ends near 0.52. The
    // early return leaves out the sound waves, which would run through it.
    const Frame crossSquare = Frame::Around(square.At(0.78F, 0.5F), {unit * 0.2F, unit * 0.2F});
    PaintCross(canvas, crossSquare, unit * 0.045F);
    return;
  }
  const Point waveCentre = square.At(0.44F, 0.5F);
  // This is 40 degrees to each side of the arc's direction, so each wave spans 80 degrees.
  constexpr float kHalfAperture = std::numbers::pi_v<float> / 4.5F;
  canvas.FillShape(
      square,
      [&](Point point) {
        return Unite(DistanceToArc(point, waveCentre, unit * 0.2F, 0, kHalfAperture, unit * 0.045F),
                     DistanceToArc(point, waveCentre, unit * 0.38F, 0, kHalfAperture, unit * 0.045F));
      },
      kIconWhite);
}

void PaintMusicIcon(Canvas& canvas, MusicPlaying music) {
  const Frame square = IconSquare(canvas);
  const float unit = square.width;
  const float stem = unit * 0.045F;
  const float radius = unit * 0.12F;
  if (music == MusicPlaying::Off) {
    const Point head = square.At(0.26F, 0.76F);
    // The stem stands 1.15 radii from the head's centre, just inside the head's half width of
    // 1.25, so that the two touch.
    const Point stemFoot{head.x + radius * 1.15F, head.y};
    const Point stemTop = square.At(0.26F, 0.14F);
    const Point stemTopRight{stemFoot.x, stemTop.y};
    canvas.FillShape(
        square,
        [&](Point point) {
          const float note =
              Unite(DistanceToNoteHead(point, head, radius), DistanceToSegment(point, stemFoot, stemTopRight, stem));
          return Unite(note, DistanceToSegment(point, stemTopRight, square.At(0.56F, 0.34F), stem * 1.4F));
        },
        kIconWhite);
    const Frame crossSquare = Frame::Around(square.At(0.78F, 0.5F), {unit * 0.2F, unit * 0.2F});
    PaintCross(canvas, crossSquare, unit * 0.045F);
    return;
  }
  const Point leftHead = square.At(0.24F, 0.78F);
  const Point rightHead = square.At(0.72F, 0.7F);
  const Point leftStem{leftHead.x + radius * 1.15F, leftHead.y};
  const Point rightStem{rightHead.x + radius * 1.15F, rightHead.y};
  // Only the height is taken from the square here; the x comes from the stem, which keeps it
  // vertical.
  const Point leftTop{leftStem.x, square.At(0, 0.2F).y};
  const Point rightTop{rightStem.x, square.At(0, 0.12F).y};
  canvas.FillShape(
      square,
      [&](Point point) {
        const float heads =
            Unite(DistanceToNoteHead(point, leftHead, radius), DistanceToNoteHead(point, rightHead, radius));
        const float stems = Unite(DistanceToSegment(point, leftStem, leftTop, stem),
                                  DistanceToSegment(point, rightStem, rightTop, stem));
        // The beam joins the stem tops and rises to the right, because the right one ends at 0.12
        // and the left at 0.2. It is 1.8 times as thick as the stems.
        return Unite(Unite(heads, stems), DistanceToSegment(point, leftTop, rightTop, stem * 1.8F));
      },
      kIconWhite);
}

}  // namespace klondike::art
