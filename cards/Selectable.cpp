/*
 * Fills a card object's record from its name, H10 giving suit H and value 10, and leaves objects
 * not tagged Card untouched.
 */
#include "cards/Selectable.h"

#include "cards/CardName.h"
#include "platform/GameObject.h"

namespace klondike {

void Selectable::Start() {
  const platform::GameObject& object = gameObject();
  if (!object.CompareTag("Card") || object.name().empty()) {
    return;
  }
  suit = object.name().substr(0, 1);
  valueString_ = object.name().substr(1);
  if (const std::optional<int> parsed = ValueOfText(valueString_); parsed.has_value()) {
    value = *parsed;
  }
}

}  // namespace klondike
