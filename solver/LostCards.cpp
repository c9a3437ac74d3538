#include "solver/LostCards.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "solver/CardSet.h"
#include "solver/Rules.h"

namespace klondike::solver {
namespace {

// The cards that take a card of the set in a column: one higher, of the other colour.
[[nodiscard]] constexpr CardSet CardsTaking(CardSet cards) {
  const CardSet red = (SuitSlice(cards, 1) | SuitSlice(cards, 2)) << 1U & kSuitCards;
  const CardSet black = (SuitSlice(cards, 0) | SuitSlice(cards, 3)) << 1U & kSuitCards;
  return FromSlice(red, 0) | FromSlice(black, 1) | FromSlice(black, 2) | FromSlice(red, 3);
}

// The aces, and the cards whose card one lower of their suit is in the set.
[[nodiscard]] constexpr CardSet CardsOnTopOf(CardSet cards) { return kAces | (cards << 1U & ~kAces & kEveryCard); }

// Of each suit, the cards from the ace up to the first card not in the set: the cards that can
// go up when those of the set can once the card one lower is up. Each suit's values plus one,
// without a full suit carrying into the next, leave the run's bits clear.
[[nodiscard]] constexpr CardSet RunsFromTheAces(CardSet cards) {
  const CardSet oneMore = ((cards & ~kKings) + kAces) ^ (cards & kKings);
  return cards & ~oneMore;
}

// Where each card lies in the position, as far as the bound reads it.
struct Layout {
  CardSet inColumns = 0;
  CardSet inCycle = 0;
  // The cards of the cycle that taps alone bring to the top of the waste: in draw one every
  // card of the ring; in draw three the top cards of the groups.
  CardSet cycleInReach = 0;
  // In draw three, for each card of the cycle, the cards of the cycle that playing it may bring
  // within reach (see BroughtIntoReach). The entries of other cards are never read.
  std::array<CardSet, kCardCount> bringsIntoReach;
  CardSet upAtStart = 0;
  CardSet faceUp = 0;
  CardSet columnEnds = 0;
  CardSet deepest = 0;
  std::array<CardSet, kColumnCount> columnCards{};
  std::uint8_t emptyAtStart = 0;
  // The column cards that lie under a card going onto them, and for each of them those cards:
  // a card cannot leave its place onto a card lying under it, which cannot be uncovered while
  // it lies there.
  CardSet underCardsGoingOnto = 0;
  // For each column card, the card it lies on (kNoCard for a column's deepest card) and the
  // cards lying on it. The entries of other cards are never read, so they are left unset, as
  // are those of goingOntoFromAbove for cards not under a card going onto them.
  std::array<Card, kCardCount> under;
  std::array<CardSet, kCardCount> above;
  std::array<CardSet, kCardCount> goingOntoFromAbove;
};

template <std::size_t Capacity>
void AddCycleCards(Layout& layout, const CardRow<Capacity>& row) {
  for (std::size_t at = 0; at < row.size; ++at) {
    layout.inCycle |= SetOf(row[at]);
  }
}

// From the end of the column down, so that each card has the cards lying on it.
void AddColumn(Layout& layout, const Column& column, std::size_t place) {
  const std::size_t size = column.cards.size;
  if (size == 0) {
    layout.emptyAtStart |= static_cast<std::uint8_t>(1U << place);
    return;
  }
  CardSet above = 0;
  for (std::size_t at = size; at-- > 0;) {
    const Card card = column.cards[at];
    layout.above[card] = above;
    layout.under[card] = at == 0 ? kNoCard : column.cards[at - 1];
    if (const CardSet goingOnto = kCardsGoingOnto[card] & above; goingOnto != 0) {
      layout.underCardsGoingOnto |= SetOf(card);
      layout.goingOntoFromAbove[card] = goingOnto;
    }
    above |= SetOf(card);
    if (at == column.faceDown) {
      layout.faceUp |= above;
    }
  }
  layout.columnCards[place] = above;
  layout.inColumns |= above;
  layout.columnEnds |= SetOf(column.cards.back());
  layout.deepest |= SetOf(column.cards[0]);
}

// The top card of each group of three the row is cut into from its front, the last one short.
[[nodiscard]] CardSet GroupTops(const CardRow<kStockSize>& row) {
  CardSet cards = row.empty() ? 0 : SetOf(row.back());
  for (std::size_t top = 2; top < row.size; top += 3) {
    cards |= SetOf(row[top]);
  }
  return cards;
}

// Each card of a row cut into groups of three from its front brings the card under it in its
// group within reach: the card under it shows once it is played.
void AddCardsUnder(Layout& layout, const CardRow<kStockSize>& row) {
  for (std::size_t at = 1; at < row.size; ++at) {
    if (at % 3 != 0) {
      layout.bringsIntoReach[row[at]] |= SetOf(row[at - 1]);
    }
  }
}

// In draw three, the cards that taps alone bring to the top of the waste are the display's top
// card, the top cards of the groups still in the stock, and those of the groups the recycle
// cuts from the set-aside cards, the display and the stock, in this order. Every later recycle
// cuts the same order, less the cards played. So a card that is not among them comes to the
// top of the waste only once a card is played that lies on it in the display or in its group,
// of this cycle or of the next cut, or that comes before it in the recycled order, which moves
// it to another place in the groups of the cycles after.
void AddDrawThreeReach(Layout& layout, const Position& position) {
  const CardRow<kStockSize> recycled = RecycledStock(position);
  layout.cycleInReach =
      (position.waste.empty() ? 0 : SetOf(position.waste.back())) | GroupTops(position.stock) | GroupTops(recycled);
  CardSet later = 0;
  for (std::size_t at = recycled.size; at-- > 0;) {
    layout.bringsIntoReach[recycled[at]] = later;
    later |= SetOf(recycled[at]);
  }
  AddCardsUnder(layout, recycled);
  AddCardsUnder(layout, position.stock);
  // The display is one group.
  AddCardsUnder(layout, position.waste);
}

void FillLayout(Layout& layout, const Position& position) {
  for (std::size_t place = 0; place < kColumnCount; ++place) {
    AddColumn(layout, position.columns[place], place);
  }
  AddCycleCards(layout, position.stock);
  AddCycleCards(layout, position.waste);
  AddCycleCards(layout, position.setAside);
  if (position.IsDrawThree()) {
    AddDrawThreeReach(layout, position);
  } else {
    layout.cycleInReach = layout.inCycle;
  }
  for (int suit = 0; suit < kSuitCount; ++suit) {
    layout.upAtStart |= FromSlice((CardSet{1} << position.foundations[static_cast<std::size_t>(suit)]) - 1, suit);
  }
}

// The events known so far to be possible in some line, each set holding the cards for which
// the event can happen at least once. No member is given a value of its own, so that the record
// of a bound's rounds costs nothing to make; Events sets them all.
struct EventSets {
  // Moved off its place in its column as the card heading what moves, the first time it moves.
  CardSet left;
  // At the end of a column at some time, wherever it lies then.
  CardSet atColumnEnd;
  CardSet up;
  // Brought down from its foundation.
  CardSet cameDown;
  // One bit a column: empty at some time.
  std::uint8_t emptied;

  friend bool operator==(const EventSets&, const EventSets&) = default;
};

// The event sets with what the bound keeps beside them to add the events that follow.
struct Closure {
  EventSets sets;
  // Column cards uncovered in their places, and carried on a card that left.
  CardSet uncovered;
  CardSet carried;
  // The carried cards that can move off the card they were carried on.
  CardSet movingOn;
  // The cards at the end of a column looked at so far, and the cards that can be put onto them.
  CardSet endsLookedAt;
  CardSet cardsToPut;
  // The cards of the cycle that can come to the top of the waste, and those of them played that
  // were looked at.
  CardSet cycleInReach;
  CardSet playedLookedAt;
};

// The closure of a bound without pinned cards or cards kept off the columns at the start of each
// of its rounds, and at its end. A bound that pins a card, or keeps one off the columns, adds the
// same events in each round as long as that card has not moved, or come onto a column: it starts
// from the last closure before that happened, and adds the same events from there as it would
// from the start.
class Rounds {
 public:
  void Record(const Closure& closure) {
    if (count_ < kKept) {
      closures_[count_++] = closure;
    }
  }

  // The first closure recorded after the first, at the end of a round, whose sets `happened`
  // holds of; the count of the closures recorded when there is none.
  template <class Happened>
  [[nodiscard]] std::size_t FirstWhere(Happened happened) const {
    std::size_t at = 1;
    while (at < count_ && !happened(closures_[at].sets)) {
      ++at;
    }
    return at;
  }
  [[nodiscard]] std::size_t Count() const { return count_; }
  [[nodiscard]] const Closure& At(std::size_t round) const { return closures_[round]; }

 private:
  static constexpr std::size_t kKept = 64;
  std::array<Closure, kKept> closures_;
  std::size_t count_ = 0;
};

// Each set grows by the events whose needs it holds; an event's needs are what must have
// happened before it in any line, so, from the position's own state, the sets never leave out
// an event of a line. Pinned column cards never leave their places, and cards of the stock's
// cycle kept off the columns never come onto one (from the cycle or down from a foundation):
// the sets then hold every event of every line in which they do so, and so every event that
// can happen before the first of them moves or comes onto a column. As the sets only grow, the
// order in which events are added changes only the number of rounds, not the least sets that
// hold every event whose needs they hold; and what follows from a card's event is worked out
// once, when the event is added.
class Events {
 public:
  // From the position's own state.
  explicit Events(const Layout& layout)
      : Events(layout, 0, 0,
               Closure{{0, layout.columnEnds, layout.upAtStart, 0, layout.emptyAtStart},
                       layout.columnEnds, 0, 0, 0, 0, layout.cycleInReach, 0}) {
  }
  // From a closure of the bound without pins that the pinned and kept-off cards had not reached.
  Events(const Layout& layout, CardSet pinned, CardSet keptOff, const Closure& from)
      : layout_(layout), pinned_(pinned), keptOff_(keptOff), closure_(from) {}

  // Adds every event whose needs the sets hold, until none is added.
  void Close(Rounds& rounds) {
    EventSets before;
    do {
      rounds.Record(closure_);
      before = closure_.sets;
      AddRound();
    } while (before != closure_.sets && closure_.sets.up != kEveryCard);
    rounds.Record(closure_);
  }

  // Adds events as Close does, but stops as soon as `reached` holds of the sets; whether it came
  // to hold. As the sets only grow, what it asks stays true once it holds.
  template <class Reached>
  [[nodiscard]] bool CloseUntil(Reached reached) {
    EventSets before;
    do {
      if (reached(closure_.sets)) {
        return true;
      }
      before = closure_.sets;
      AddRound();
    } while (before != closure_.sets);
    return false;
  }

  [[nodiscard]] CardSet Up() const { return closure_.sets.up; }
  [[nodiscard]] CardSet AtColumnEnd() const { return closure_.sets.atColumnEnd; }

 private:
  void AddRound() {
    AddColumnEvents();
    AddFreedCards();
    AddCycleAndFoundationEvents();
  }

  // The cards that can be put onto a card at the end of a column, not one lying under them.
  // They grow with the cards at the end of a column, each of which is looked at once.
  [[nodiscard]] CardSet CardsToPutFromPlace() {
    const CardSet ends = closure_.sets.atColumnEnd & ~closure_.endsLookedAt;
    closure_.endsLookedAt = closure_.sets.atColumnEnd;
    closure_.cardsToPut |= CardsGoingOnto(ends & ~layout_.underCardsGoingOnto);
    for (CardSet under = ends & layout_.underCardsGoingOnto; under != 0; under &= under - 1) {
      const Card end = LowestCard(under);
      closure_.cardsToPut |= kCardsGoingOnto[end] & ~layout_.goingOntoFromAbove[end];
    }
    return closure_.cardsToPut;
  }

  // The kings that can go into a column that can empty, not their own, which they keep from
  // emptying while they lie there.
  [[nodiscard]] CardSet KingsToAnEmptyColumn() const {
    const std::uint8_t emptied = closure_.sets.emptied;
    if (emptied == 0) {
      return 0;
    }
    if ((emptied & (emptied - 1)) == 0) {
      return kKings & ~layout_.columnCards[static_cast<std::size_t>(std::countr_zero(emptied))];
    }
    return kKings;
  }

  void AddEmptiedColumns(CardSet leaving) {
    for (std::size_t place = 0; place < kColumnCount; ++place) {
      if ((layout_.columnCards[place] & leaving) != 0) {
        closure_.sets.emptied |= static_cast<std::uint8_t>(1U << place);
      }
    }
  }

  // A face-up or uncovered column card first leaves its place going up from the end of its
  // column, once the card one lower is up, or put onto a column; the cards on it go along,
  // carried. The card it lay on is uncovered in its place (turned, if it lay face down), at
  // the end of its column; a column's end card is uncovered now. A column empties when its
  // deepest card leaves. Each card that leaves uncovers the one under it at once.
  void AddColumnEvents() {
    EventSets& sets = closure_.sets;
    for (;;) {
      const CardSet leaving =
          (layout_.faceUp | closure_.uncovered) & ~sets.left & ~pinned_ &
          ((closure_.uncovered & CardsOnTopOf(sets.up)) | CardsToPutFromPlace() | KingsToAnEmptyColumn());
      if (leaving == 0) {
        return;
      }
      sets.left |= leaving;
      for (CardSet cards = leaving; cards != 0; cards &= cards - 1) {
        const Card card = LowestCard(cards);
        closure_.carried |= layout_.above[card];
        if (layout_.under[card] != kNoCard) {
          closure_.uncovered |= SetOf(layout_.under[card]);
        }
      }
      sets.atColumnEnd |= closure_.uncovered;
      if ((leaving & layout_.deepest) != 0) {
        AddEmptiedColumns(leaving & layout_.deepest);
      }
    }
  }

  // A column card that has moved, heading what moved or carried on it, still has on it the
  // card that lay on it (the top card of its column was uncovered in its place before): it
  // lies at the end of a column only once that card moves off it again, going up from the end
  // of a column, onto a card taking it there, or, a king, into a column that can empty. A
  // carried card lies on a card that moved too, heading what moved or carried.
  void AddFreedCards() {
    EventSets& sets = closure_.sets;
    const CardSet movingOn =
        closure_.carried & (CardsGoingOnto(sets.atColumnEnd) | (CardsOnTopOf(sets.up) & sets.atColumnEnd) |
                            (sets.emptied != 0 ? kKings : 0));
    for (CardSet cards = movingOn & ~closure_.movingOn; cards != 0; cards &= cards - 1) {
      sets.atColumnEnd |= SetOf(layout_.under[LowestCard(cards)]);
    }
    closure_.movingOn = movingOn;
  }

  void AddCycleAndFoundationEvents() {
    EventSets& sets = closure_.sets;
    const CardSet putAnywhere = CardsGoingOnto(sets.atColumnEnd) | (sets.emptied != 0 ? kKings : 0);
    // A card comes down once every card above it on its foundation since the start has come
    // down, onto a card taking it at the end of a column or, a king, into an empty column.
    const CardSet coveredAbove = (layout_.upAtStart & ~sets.cameDown) >> 1U & ~kKings;
    sets.cameDown |= sets.up & ~coveredAbove & putAnywhere & ~keptOff_;
    const CardSet cycle = BroughtIntoReach();
    sets.atColumnEnd |= ((cycle & putAnywhere) | sets.cameDown) & ~keptOff_;
    // A card goes up from the stock's cycle or the end of a column once the card one lower is up.
    sets.up |= RunsFromTheAces((sets.up | cycle | sets.atColumnEnd) & ~pinned_);
  }

  // The cards of the cycle that can come to the top of the waste: those in reach at the start,
  // and in draw three those that a card in reach brings within reach once it is played, going
  // up or onto a column.
  [[nodiscard]] CardSet BroughtIntoReach() {
    if (closure_.cycleInReach == layout_.inCycle) {
      return closure_.cycleInReach;
    }
    const CardSet played = closure_.sets.up | closure_.sets.atColumnEnd;
    // A card brought within reach may itself be played, and bring others.
    for (;;) {
      const CardSet fresh = closure_.cycleInReach & played & ~closure_.playedLookedAt;
      if (fresh == 0) {
        return closure_.cycleInReach;
      }
      closure_.playedLookedAt |= fresh;
      for (CardSet cards = fresh; cards != 0; cards &= cards - 1) {
        closure_.cycleInReach |= layout_.bringsIntoReach[LowestCard(cards)];
      }
    }
  }

  const Layout& layout_;
  CardSet pinned_;
  CardSet keptOff_;
  Closure closure_;
};

// The column cards that leave their places only as the head of what moves: those face down, and
// the first face-up card of each column, which lies on a face-down card or on none. Such a card
// first moves going up or onto a card that takes it.
[[nodiscard]] CardSet CardsHeadingWhatMoves(const Layout& layout) {
  const CardSet faceDown = layout.inColumns & ~layout.faceUp;
  CardSet heading = faceDown;
  for (CardSet cards = layout.faceUp; cards != 0; cards &= cards - 1) {
    const Card card = LowestCard(cards);
    if (layout.under[card] == kNoCard || Holds(faceDown, layout.under[card])) {
      heading |= SetOf(card);
    }
  }
  return heading;
}

[[nodiscard]] bool HasMoved(const EventSets& sets, Card card) { return Holds(sets.left | sets.up, card); }

// The last closure of the bound without pins before the card first moved, from which a bound
// that pins it starts.
[[nodiscard]] const Closure& LastBeforeMoving(const Rounds& rounds, Card card) {
  return rounds.At(rounds.FirstWhere([card](const EventSets& sets) { return HasMoved(sets, card); }) - 1);
}

// Whether the sets leave it open that no card of `lower` goes up and some card of `unreachable`
// never reaches the end of a column; `unreachable` loses the cards that have.
[[nodiscard]] bool StillOpen(const EventSets& sets, CardSet lower, CardSet& unreachable) {
  unreachable &= ~sets.atColumnEnd;
  return (sets.up & lower) == 0 && unreachable != 0;
}

// Whether, while the card stays in place, no card of `lower` goes up and some card of
// `unreachable` never reaches the end of a column; `unreachable` is left holding those.
[[nodiscard]] bool BlockedWhileInPlace(const Layout& layout, const Closure& beforeMoving, Card card, CardSet lower,
                                       CardSet& unreachable) {
  Events events(layout, SetOf(card), 0, beforeMoving);
  const auto lowerUpOrTakersReached = [lower, unreachable](const EventSets& sets) {
    return (sets.up & lower) != 0 || (unreachable & ~sets.atColumnEnd) == 0;
  };
  if (events.CloseUntil(lowerUpOrTakersReached)) {
    return false;
  }
  unreachable &= ~events.AtColumnEnd();
  return true;
}

// Two cards of one value and colour, both still to leave their places heading what moves,
// compete for the two cards that take them. Say one taker reaches the end of a column in no line
// where either twin stays in place, and neither twin's card one lower of its suit goes up in
// such a line. Then the twin that moves first can only go onto the other taker, and stays there
// while the second twin is in place: it cannot go up, and the unreachable taker cannot take it.
// The second twin then has nowhere to go, and the game is lost.
// What the sets held before either twin moved is looked at for both before either pinned bound
// is worked out, as it settles most pairs.
[[nodiscard]] bool TwinsBlockEachOther(const Layout& layout, const Rounds& rounds, Card card, Card twin) {
  const CardSet lower = SetOf(card - 1) | SetOf(twin - 1);
  CardSet unreachable = CardsTaking(SetOf(card)) & ~layout.columnEnds;
  const Closure& cardBeforeMoving = LastBeforeMoving(rounds, card);
  const Closure& twinBeforeMoving = LastBeforeMoving(rounds, twin);
  return StillOpen(cardBeforeMoving.sets, lower, unreachable) && StillOpen(twinBeforeMoving.sets, lower, unreachable) &&
         BlockedWhileInPlace(layout, cardBeforeMoving, card, lower, unreachable) &&
         BlockedWhileInPlace(layout, twinBeforeMoving, twin, lower, unreachable);
}

// The same competition when the twin is in the stock's cycle and need never leave it, but the
// card heading what moves cannot move in any line that keeps the twin off the columns. The twin
// then comes onto a column before the card moves, and only onto the taker the card can reach:
// it cannot come down from its foundation, as it goes up in no line where the card stays in
// place. It stays on that taker, and the card has nowhere to go.
[[nodiscard]] bool TwinFromTheStockBlocks(const Layout& layout, const Rounds& rounds, Card card, Card twin) {
  const CardSet lower = SetOf(card - 1) | SetOf(twin - 1);
  CardSet unreachable = CardsTaking(SetOf(card)) & ~layout.columnEnds;
  const std::size_t moved = rounds.FirstWhere([card](const EventSets& sets) { return HasMoved(sets, card); });
  const Closure& beforeMoving = rounds.At(moved - 1);
  // The bound without pins puts cards of the stock onto the columns only after the moves of the
  // round: a card that moved in a round before which the twin was at no column end moved
  // without it.
  if (moved < rounds.Count() && !Holds(beforeMoving.sets.atColumnEnd, twin)) {
    return false;
  }
  if (!StillOpen(beforeMoving.sets, lower, unreachable) ||
      !BlockedWhileInPlace(layout, beforeMoving, card, lower, unreachable)) {
    return false;
  }
  const Closure& beforeComingOn = rounds.At(
      rounds.FirstWhere([twin](const EventSets& sets) { return Holds(sets.atColumnEnd | sets.cameDown, twin); }) - 1);
  Events twinOffTheColumns(layout, 0, SetOf(twin), beforeComingOn);
  return !twinOffTheColumns.CloseUntil([card](const EventSets& sets) { return HasMoved(sets, card); });
}

[[nodiscard]] bool SomeTwinsBlockEachOther(const Layout& layout, const Rounds& rounds) {
  const CardSet heading = CardsHeadingWhatMoves(layout);
  // Each pair once: the clubs and diamonds with their twins.
  for (int suit = 0; suit < kSuitCount / 2; ++suit) {
    for (int value = 2; value < kCardsPerSuit; ++value) {
      const Card card = CardOf(suit, value);
      const Card twin = TwinOf(card);
      const CardSet lower = SetOf(card - 1) | SetOf(twin - 1);
      if ((layout.upAtStart & lower) != 0) {
        continue;
      }
      if (Holds(heading, card) && Holds(heading, twin) && TwinsBlockEachOther(layout, rounds, card, twin)) {
        return true;
      }
      for (const auto& [inColumn, inCycle] : {std::pair{card, twin}, std::pair{twin, card}}) {
        if (Holds(heading, inColumn) && Holds(layout.inCycle, inCycle) &&
            TwinFromTheStockBlocks(layout, rounds, inColumn, inCycle)) {
          return true;
        }
      }
    }
  }
  return false;
}

}  // namespace

bool SomeCardCanNeverGoUp(const Position& position) {
  Layout layout;
  FillLayout(layout, position);
  Events events(layout);
  Rounds rounds;
  events.Close(rounds);
  return events.Up() != kEveryCard || SomeTwinsBlockEachOther(layout, rounds);
}

}  // namespace klondike::solver
