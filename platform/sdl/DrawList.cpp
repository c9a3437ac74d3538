/*
 * Flattens a scene, as seen by a camera, into a list of items with screen rectangles in pixels.
 * The list begins with the table picture, goes on with the sprites in sorted order and ends with
 * the widgets in scene order. Widgets also pass through the opening or closing of the panel above
 * them, which moves, scales and fades the finished item. The fingerprint hashes the resulting
 * list, so two frames can be compared without comparing their items.
 */
#include "platform/sdl/DrawList.h"

#include <algorithm>
#include <cstring>
#include <cmath>
#include <optional>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/DrawOrder.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/sdl/ShapePainter.h"

namespace platform::sdl {
namespace {

// A button that cannot be pressed shows its object's widgets greyed and half transparent.
constexpr Color kNotInteractableTint{0.78F, 0.78F, 0.78F, 0.5F};
// The side of a check box as a share of the shorter side of its toggle's rectangle.
constexpr float kCheckBoxShare = 0.8F;

// Used for sprites only. Widgets ask `PanelPlayOf` instead, because a closing panel is already
// inactive while its widgets are still drawn.
bool IsShown(const GameObject& object) { return !object.IsMarkedForDestruction() && object.activeInHierarchy(); }

bool IsDrawn(const Component& component) { return component.enabled && !component.IsDestroyed(); }

// Only a negative scale mirrors; zero does not. `ScreenRectangle` drops the sign, so the flip is
// carried by this value alone.
Mirroring MirroringOf(Vector3 scale) {
  if (scale.x < 0 && scale.y < 0) {
    return Mirroring::Both;
  }
  if (scale.x < 0) {
    return Mirroring::Horizontal;
  }
  return scale.y < 0 ? Mirroring::Vertical : Mirroring::None;
}

// An object's position is its centre, while the result starts at a corner, so half the size is
// taken off. A width of 2 at scale -0.5 and 100 pixels per unit is 100 pixels; with the centre at
// x 400 the rectangle starts at 350.
PixelRectangle ScreenRectangle(const GameObject& object, Size size, const Camera& camera) {
  const Vector3 scale = object.worldScale();
  const float pixelsPerUnit = camera.PixelsPerUnit();
  const float width = size.width * std::abs(scale.x) * pixelsPerUnit;
  const float height = size.height * std::abs(scale.y) * pixelsPerUnit;
  const ScreenPoint centre = camera.WorldToScreenPoint(object.position());
  return {centre.x - width / 2, centre.y - height / 2, width, height};
}

// The rectangle a check box sits in: its object's button, else its image.
Size ToggleSize(const GameObject& object) {
  if (const auto* button = object.GetComponent<Button>(); button != nullptr) {
    return button->size;
  }
  if (const auto* image = object.GetComponent<Image>(); image != nullptr) {
    return image->size;
  }
  return {1, 1};
}

// The tint comes from a button on the same object, so one disabled button greys the image, text
// and check box beside it. It is multiplied into the colour of images and texts.
Color WidgetTint(const GameObject& object) {
  const auto* button = object.GetComponent<Button>();
  return button != nullptr && !button->interactable ? kNotInteractableTint : Color::White();
}

// An image without a sprite becomes a plain panel shape in the image's colour. `image.sprite` is
// dereferenced either way, so it must not be null even then.
DrawItem ImageItem(const Image& image, const GameObject& object, const Camera& camera, Color tint) {
  DrawItem item;
  item.kind = image.sprite->IsNone() ? DrawKind::Shape : DrawKind::Picture;
  item.rectangle = ScreenRectangle(object, image.size, camera);
  item.color = image.color * tint;
  item.content = image.sprite->IsNone() ? kPanelShape : image.sprite->name;
  item.mirroring = MirroringOf(object.worldScale());
  return item;
}

DrawItem TextItem(const Text& text, const GameObject& object, const Camera& camera, Color tint) {
  DrawItem item;
  item.kind = DrawKind::Text;
  item.rectangle = ScreenRectangle(object, text.size, camera);
  item.color = text.color * tint;
  item.content = text.text;
  item.fontFamily = text.font->family;
  item.bold = text.font->bold;
  // The font follows the vertical scale only; a horizontal stretch widens the text's rectangle but
  // not its letters.
  item.fontPixels = text.font->size * std::abs(object.worldScale().y) * camera.PixelsPerUnit();
  item.alignment = text.alignment;
  return item;
}

// A square box at the left end of the toggle's rectangle, nearly as high as the rectangle.
DrawItem CheckBoxItem(const Toggle& toggle, const GameObject& object, const Camera& camera, Color tint) {
  const PixelRectangle toggleRectangle = ScreenRectangle(object, ToggleSize(object), camera);
  const float shorterSide = std::min(toggleRectangle.width, toggleRectangle.height);
  const float side = shorterSide * kCheckBoxShare;
  DrawItem item;
  item.kind = DrawKind::Shape;
  // The left margin equals the margin above and below when the toggle is wider than high. A 200 by
  // 40 toggle gets a box of side 32, set in by 4 pixels from the left and the top.
  item.rectangle = {toggleRectangle.x + (shorterSide - side) / 2,
                    toggleRectangle.y + (toggleRectangle.height - side) / 2, side, side};
  item.color = tint;
  item.content = toggle.isOn ? kTickedCheckBoxShape : kCheckBoxShape;
  return item;
}

// How a panel's opening or closing shows a widget: whether it is drawn at all, and how it is
// scaled and faded about the centre of the panel that plays.
struct PanelPlay {
  // False by default, so returning `{}` means that the widget is not drawn.
  bool drawn = false;
  float scale = 1;
  float alpha = 1;
  ScreenPoint pivot;
};

// A panel opens from a little smaller than its size and closes back to it, fading meanwhile.
constexpr float kClosedScale = 0.85F;

// `eased` runs from 0 to 1 in both directions, and closing turns it round. Halfway through closing
// it is 0.25, so 0.75 is still shown: the scale is 0.9625 and the alpha 0.75.
PanelPlay Playing(const GameObject& panel, const Camera& camera, float eased, bool opening) {
  const float shown = opening ? eased : 1 - eased;
  return {true, kClosedScale + (1 - kClosedScale) * shown, shown, camera.WorldToScreenPoint(panel.position())};
}

// A widget is drawn while its object is shown, and also while the one hidden object above it
// is a panel that is still closing. The panel playing nearest above it moves it.
PanelPlay PanelPlayOf(const GameObject& object, const Camera& camera, double now) {
  if (object.IsMarkedForDestruction()) {
    return {};
  }
  const GameObject* hidden = nullptr;
  // The walk starts at the object itself and goes on to the root, since a second hidden object
  // anywhere above rules the widget out, even if the first is a closing panel.
  for (const GameObject* above = &object; above != nullptr; above = above->parent()) {
    if (!above->activeSelf()) {
      if (hidden != nullptr) {
        return {};
      }
      hidden = above;
    }
  }
  if (hidden != nullptr) {
    const auto* animator = hidden->GetComponent<Animator>();
    // Hidden without an animator, still flagged open, or finished closing: in each case there is
    // nothing left to show.
    if (animator == nullptr || animator->GetBool(Animator::kOpenParameter) || animator->PlayedShare(now) >= 1) {
      return {};
    }
    const float played = animator->PlayedShare(now);
    // Squaring makes the closing start slowly and speed up.
    return Playing(*hidden, camera, played * played, false);
  }
  for (const GameObject* above = &object; above != nullptr; above = above->parent()) {
    const auto* animator = above->GetComponent<Animator>();
    if (animator != nullptr && animator->GetBool(Animator::kOpenParameter) && animator->PlayedShare(now) < 1) {
      const float left = 1 - animator->PlayedShare(now);
      // The cubed remainder makes the opening start fast and settle gently: halfway through, 1 -
      // 0.125 = 0.875 is shown.
      return Playing(*above, camera, 1 - left * left * left, true);
    }
  }
  PanelPlay shown;
  shown.drawn = true;
  return shown;
}

// Scales the item about the panel's centre rather than its own, so the widgets keep their places
// relative to each other. With the pivot at x 100 and scale 0.85, a rectangle from 60 with width
// 80 moves to 66 with width 68. The font shrinks too, so that text still fits its rectangle.
DrawItem PlayedBy(DrawItem item, const PanelPlay& play) {
  if (play.scale == 1 && play.alpha == 1) {
    return item;
  }
  PixelRectangle& rectangle = item.rectangle;
  rectangle.x = play.pivot.x + (rectangle.x - play.pivot.x) * play.scale;
  rectangle.y = play.pivot.y + (rectangle.y - play.pivot.y) * play.scale;
  rectangle.width *= play.scale;
  rectangle.height *= play.scale;
  item.fontPixels *= play.scale;
  item.color.a *= play.alpha;
  return item;
}

// Copies the bits instead of converting the number, so even the smallest change of a float changes
// what is hashed.
std::uint32_t BitsOf(float value) {
  static_assert(sizeof(float) == sizeof(std::uint32_t));
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// FNV-1a over the bytes of each value.
class Hasher {
 public:
  void Add(float value) { AddBits(BitsOf(value), sizeof(float)); }
  void Add(int value) { AddBits(static_cast<std::uint32_t>(value), sizeof(int)); }
  void Add(bool value) { AddBits(value ? 1U : 0U, 1); }
  void Add(const std::string& text) {
    // The length goes first so that neighbouring texts cannot run together: "ab" then "c" hashes
    // other bytes than "a" then "bc".
    Add(static_cast<int>(text.size()));
    for (const char character : text) {
      AddByte(static_cast<unsigned char>(character));
    }
  }
  void Add(const PixelRectangle& rectangle) {
    Add(rectangle.x);
    Add(rectangle.y);
    Add(rectangle.width);
    Add(rectangle.height);
  }
  void Add(const Color& color) {
    Add(color.r);
    Add(color.g);
    Add(color.b);
    Add(color.a);
  }
  [[nodiscard]] std::uint64_t value() const { return value_; }

 private:
  void AddBits(std::uint32_t bits, std::size_t bytes) {
    for (std::size_t index = 0; index < bytes; ++index) {
      // Lowest byte first, taken by shifting, so the host's byte order does not matter.
      AddByte(static_cast<unsigned char>(bits >> (8 * index)));
    }
  }
  void AddByte(unsigned char byte) {
    // FNV-1a needs the exclusive or before the multiplication; the product wraps modulo 2^64, as
    // unsigned arithmetic does.
    value_ ^= byte;
    value_ *= 1099511628211ULL;
  }

  std::uint64_t value_ = 14695981039346656037ULL;
};

}  // namespace

DrawList DrawList::Of(const Scene& scene, const Camera& camera) {
  DrawList list;
  list.screenWidth_ = static_cast<int>(std::lround(camera.screenWidth()));
  list.screenHeight_ = static_cast<int>(std::lround(camera.screenHeight()));
  DrawItem table;
  table.rectangle = {0, 0, camera.screenWidth(), camera.screenHeight()};
  table.content = kTablePicture;
  list.items_.push_back(std::move(table));
  list.AddSprites(scene, camera);
  list.AddWidgets(scene, camera);
  return list;
}

void DrawList::AddSprites(const Scene& scene, const Camera& camera) {
  std::vector<const SpriteRenderer*> sprites;
  for (const auto& object : scene.objects()) {
    if (!IsShown(*object)) {
      continue;
    }
    for (const auto& component : object->components()) {
      if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(component.get());
          sprite != nullptr && IsDrawn(*sprite) && !sprite->sprite->IsNone()) {
        sprites.push_back(sprite);
      }
    }
  }
  // Stable, so that sprites which `IsDrawnBefore` ranks equal keep their scene order and do not
  // swap from one frame to the next.
  std::stable_sort(sprites.begin(), sprites.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
    return IsDrawnBefore(a->gameObject(), b->gameObject());
  });
  for (const SpriteRenderer* sprite : sprites) {
    const GameObject& object = sprite->gameObject();
    DrawItem item;
    item.rectangle = ScreenRectangle(object, sprite->size, camera);
    item.color = sprite->color;
    item.content = sprite->sprite->name;
    item.mirroring = MirroringOf(object.worldScale());
    item.tintUse = TintUse::Mark;
    items_.push_back(std::move(item));
  }
}

void DrawList::AddWidgets(const Scene& scene, const Camera& camera) {
  // Read once, so that all widgets of a panel are placed at the same moment of its animation.
  const double now = scene.engine().clock().time();
  for (const auto& object : scene.objects()) {
    // Most objects (the cards) carry no widget: whether a panel shows them is asked only of
    // those that do.
    std::optional<PanelPlay> play;
    for (const auto& component : object->components()) {
      if (!IsDrawn(*component)) {
        continue;
      }
      const auto* image = dynamic_cast<const Image*>(component.get());
      const auto* text = image == nullptr ? dynamic_cast<const Text*>(component.get()) : nullptr;
      const auto* toggle =
          image == nullptr && text == nullptr ? dynamic_cast<const Toggle*>(component.get()) : nullptr;
      if (image == nullptr && text == nullptr && toggle == nullptr) {
        continue;
      }
      if (!play.has_value()) {
        play = PanelPlayOf(*object, camera, now);
      }
      if (!play->drawn) {
        // The answer holds for the whole object, so its remaining components are skipped as well.
        break;
      }
      const Color tint = WidgetTint(*object);
      if (image != nullptr) {
        items_.push_back(PlayedBy(ImageItem(*image, *object, camera, tint), *play));
      } else if (text != nullptr) {
        items_.push_back(PlayedBy(TextItem(*text, *object, camera, tint), *play));
      } else {
        items_.push_back(PlayedBy(CheckBoxItem(*toggle, *object, camera, tint), *play));
      }
    }
  }
}

// Every field that the builders above set is added here; a new field of `DrawItem` must be added
// too, or a change in it leaves the fingerprint as it was. The order of the items counts as well.
std::uint64_t DrawList::Fingerprint() const {
  Hasher hasher;
  hasher.Add(screenWidth_);
  hasher.Add(screenHeight_);
  for (const DrawItem& item : items_) {
    hasher.Add(static_cast<int>(item.kind));
    hasher.Add(item.rectangle);
    hasher.Add(item.color);
    hasher.Add(item.content);
    hasher.Add(static_cast<int>(item.mirroring));
    hasher.Add(static_cast<int>(item.tintUse));
    hasher.Add(item.fontFamily);
    hasher.Add(item.bold);
    hasher.Add(item.fontPixels);
    hasher.Add(static_cast<int>(item.alignment));
  }
  return hasher.value();
}

}  // namespace platform::sdl
