#pragma once

#include "platform/Assets.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/DrawnChanges.h"
#include "platform/Vector3.h"

namespace platform {

// Draws one picture with a tint, centred on its object, in depth order with the other sprites.
class SpriteRenderer : public ComponentOf<SpriteRenderer> {
 public:
  Drawn<Picture> sprite;
  Drawn<Color> color = Color::White();
  Drawn<Size> size = Size{1, 1};
};

// A rectangle that the point hit test finds, centred on its object.
class BoxCollider : public ComponentOf<BoxCollider> {
 public:
  Size size{1, 1};
};

}  // namespace platform
