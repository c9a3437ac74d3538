#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Component.h"

namespace klondike {

// The record of a card object or a pile anchor. On a card it says where the card lies; on a
// foundation anchor `suit` and `value` follow the foundation's top card.
class Selectable : public platform::ComponentOf<Selectable> {
 public:
  // On a card object's first frame the record takes its suit and value from the object's name.
  void Start() override;

  bool top = false;
  bool faceUp = false;
  std::optional<std::string> suit;
  std::int32_t value = 0;
  std::int32_t row = 0;
  bool inDeckPile = false;

 private:
  std::string valueString_;
};

}  // namespace klondike
