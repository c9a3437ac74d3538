#pragma once

#include <gtest/gtest.h>

namespace klondike {

class TableGame;

// Every card of the deck lies in exactly one place: the undrawn stock (the draw groups still to
// come), the waste on display, the cards set aside in draw three, a column or a foundation; and
// every undrawn name is still in the stock list. In a mouse game a card the mouse handler moved
// is in no pile's list, and lies where its card object is.
[[nodiscard]] ::testing::AssertionResult EveryCardIsInOnePlace(const TableGame& game);

// Every card on the table (waste, columns, foundations) has exactly one card object, whose
// record says where it lies, and no stock or set-aside card has one. In a mouse game a card the
// mouse handler moved has one card object, off the waste.
[[nodiscard]] ::testing::AssertionResult EveryTableCardHasOneObject(const TableGame& game);

// Every foundation holds one suit from its ace up, one value a card, and its anchor's record
// names its top card: that card's suit and value, or value 0 while the foundation is empty. In
// a mouse game, whose foundation lists stay empty, the foundation is the chain of cards on its
// anchor whose records say they lie on a foundation.
[[nodiscard]] ::testing::AssertionResult EveryFoundationBuildsUpFromItsAce(const TableGame& game);

// No card has more than one card lying directly on it.
[[nodiscard]] ::testing::AssertionResult NoCardHoldsTwoCards(const TableGame& game);

// In every column the face-up cards follow the face-down ones and run down one value a card in
// alternating colours. Only for a table whose column cards all have objects.
[[nodiscard]] ::testing::AssertionResult EveryColumnBuildsDownInAlternatingColours(const TableGame& game);

// Once every slide has ended, every card object hangs under the object its pile lays it on and
// lies where that object and the game's spacing put it:
// - in a column, on the anchor (the cards from the column's first on, each a column step below
//   and nearer than the one before) or on the column's card before it, a face-up step below;
// - on a foundation, on the anchor (its first card) or on the card before it, covering it
//   exactly, nearer;
// - on the waste, on the stock's anchor, shifted right of the stock (fanned in draw three), each
//   card nearer than the one before.
[[nodiscard]] ::testing::AssertionResult EveryCardLiesWhereItsPileLaysIt(const TableGame& game);

// Once every slide has ended, the last card of every column and foundation and the waste's top
// card are in front where they lie: a tap on them finds them, as the eye does.
[[nodiscard]] ::testing::AssertionResult EveryPileShowsItsLastCard(const TableGame& game);

}  // namespace klondike
