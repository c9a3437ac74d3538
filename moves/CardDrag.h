#pragma once

#include "platform/GameObject.h"
#include "platform/Vector3.h"

namespace klondike {

// A touch that began on a card, and once it has pulled the card away, where the card came from.
struct CardDrag {
  // The card the touch began on; none when it began elsewhere.
  platform::ObjectId card = platform::kNoObject;
  // The world point (x and y) where the touch began.
  platform::Vector3 grabbedAt;
  // The card, with every card lying on it, follows the finger.
  bool following = false;
  // Where the card lay when it was picked up: on this object, at this offset from it.
  platform::ObjectId parent = platform::kNoObject;
  platform::Vector3 offsetFromParent;
};

}  // namespace klondike
