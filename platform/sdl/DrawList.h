#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Catalogue.h"
#include "platform/Color.h"
#include "platform/Widgets.h"

namespace platform {
class Camera;
class Scene;
}  // namespace platform

namespace platform::sdl {

// A rectangle on the screen in pixels: its top-left corner and its size.
struct PixelRectangle {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
};

enum class DrawKind {
  // A picture painted at the rectangle's size and tinted.
  Picture,
  // One of the front end's own shapes (a panel, a check box) at the rectangle's size, tinted.
  Shape,
  Text,
};

enum class Mirroring { None, Horizontal, Vertical, Both };

// What an item's colour does to it. A widget's colour is its paint (a panel's colour, a greyed
// button). A sprite's tint marks it (a selected card): multiplied, a cyan tint would turn a red
// suit black, so the picture keeps its own colours and the mark is drawn over it.
enum class TintUse { Multiply, Mark };

// One thing to draw, in screen pixels, with everything that decides how it looks.
struct DrawItem {
  DrawKind kind = DrawKind::Picture;
  PixelRectangle rectangle;
  Color color = Color::White();
  // The picture's or shape's name, or the text.
  std::string content;
  Mirroring mirroring = Mirroring::None;
  TintUse tintUse = TintUse::Multiply;
  std::string fontFamily;
  bool bold = false;
  float fontPixels = 0;
  TextAlignment alignment = TextAlignment::Centre;
};

// What one frame shows, in drawing order: the table over the whole screen, then the sprites
// from the farthest to the nearest, then the widgets in the order their objects were made. A
// panel whose animator is opening or closing it (for 0.2 s after its "do" changes) draws its
// widgets and those of its children scaled about its centre and faded, a closing one although
// it is already hidden.
class DrawList {
 public:
  [[nodiscard]] static DrawList Of(const Scene& scene, const Camera& camera);

  [[nodiscard]] const std::vector<DrawItem>& items() const { return items_; }
  [[nodiscard]] int screenWidth() const { return screenWidth_; }
  [[nodiscard]] int screenHeight() const { return screenHeight_; }
  // A hash of everything drawn: equal fingerprints mean the same picture on the screen.
  [[nodiscard]] std::uint64_t Fingerprint() const;

  static inline const std::string kTablePicture = kBackdropPicture;

 private:
  void AddSprites(const Scene& scene, const Camera& camera);
  void AddWidgets(const Scene& scene, const Camera& camera);

  int screenWidth_ = 0;
  int screenHeight_ = 0;
  std::vector<DrawItem> items_;
};

}  // namespace platform::sdl
