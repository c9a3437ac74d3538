#pragma once

#include "platform/GameObject.h"

namespace platform {

// The order sprites are drawn in: a farther object (larger depth) before a nearer one, and at
// equal depth the order of the scene's objects, so that the one made later covers the other.
// Sorting the scene's objects stably by this test gives that order; the hit test reports the
// object drawn last, that is in front.
[[nodiscard]] inline bool IsDrawnBefore(const GameObject& first, const GameObject& second) {
  return first.position().z > second.position().z;
}

}  // namespace platform
