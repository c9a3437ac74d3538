#pragma once

namespace klondike {

class Selectable;

enum class PileKind { Column, Foundation, Waste };

// The pile a card lies in, read from its record (or the pile an anchor stands for): a column or
// a foundation by its number, or the waste.
struct CardPlace {
  PileKind kind = PileKind::Waste;
  int index = 0;

  friend bool operator==(const CardPlace&, const CardPlace&) = default;
};

[[nodiscard]] CardPlace PlaceOf(const Selectable& record);

// Whether both lie in the same column or on the same foundation. Column and foundation numbers
// overlap, so the kind of pile counts as well as the number; the waste is no pile for this test.
[[nodiscard]] bool LieInSamePile(const Selectable& first, const Selectable& second);

}  // namespace klondike
