#pragma once

#include <gtest/gtest.h>

namespace klondike {

class TableGame;

// Every card of the deck lies in exactly one place: the undrawn stock (the draw groups still to
// come), the waste on display, the cards set aside in draw three, a column or a foundation; and
// every undrawn name is still in the stock list.
[[nodiscard]] ::testing::AssertionResult EveryCardIsInOnePlace(const TableGame& game);

// Every card on the table (waste, columns, foundations) has exactly one card object, whose
// record says where it lies, and no stock or set-aside card has one.
[[nodiscard]] ::testing::AssertionResult EveryTableCardHasOneObject(const TableGame& game);

}  // namespace klondike
