/*
 * Reads a record's pile flags, testing inDeckPile before top, so that a waste card's row is never
 * taken for a column or foundation number.
 */
#include "moves/CardPlace.h"

#include "cards/Selectable.h"

namespace klondike {

CardPlace PlaceOf(const Selectable& record) {
  if (record.inDeckPile) {
    return {PileKind::Waste, 0};
  }
  return {record.top ? PileKind::Foundation : PileKind::Column, record.row};
}

bool LieInSamePile(const Selectable& first, const Selectable& second) {
  const CardPlace place = PlaceOf(first);
  return place.kind != PileKind::Waste && place == PlaceOf(second);
}

}  // namespace klondike
