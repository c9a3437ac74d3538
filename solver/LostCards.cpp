#include "solver/LostCards.h"

#include "solver/Rules.h"

#include <array>
#include <bit>
#include <cstdint>

namespace klondike::solver {
namespace {

// A set of cards, one bit a card code.
using CardSet = std::uint64_t;
constexpr int kCardCount = kSuitCount * kCardsPerSuit;
constexpr CardSet kEveryCard = (CardSet{1} << kCardCount) - 1;
constexpr CardSet kSuitCards = (CardSet{1} << kCardsPerSuit) - 1;
constexpr CardSet kAces = CardSet{1} | CardSet{1} << 13U | CardSet{1} << 26U | CardSet{1} << 39U;
constexpr CardSet kKings = kAces << 12U;

[[nodiscard]] constexpr CardSet SetOf(Card card) { return CardSet{1} << card; }
[[nodiscard]] constexpr bool Holds(CardSet set, Card card) { return (set >> card & 1U) != 0; }

// The cards of one suit by value, bit v-1 for value v, and back.
[[nodiscard]] constexpr CardSet SuitSlice(CardSet cards, int suit) { return cards >> (13U * suit) & kSuitCards; }
[[nodiscard]] constexpr CardSet FromSlice(CardSet values, int suit) { return values << (13U * suit); }

// The cards that may go onto a card of the set in a column: one lower, of the other colour.
[[nodiscard]] constexpr CardSet CardsGoingOnto(CardSet cards) {
  const CardSet red = (SuitSlice(cards, 1) | SuitSlice(cards, 2)) >> 1U;
  const CardSet black = (SuitSlice(cards, 0) | SuitSlice(cards, 3)) >> 1U;
  return FromSlice(red, 0) | FromSlice(black, 1) | FromSlice(black, 2) | FromSlice(red, 3);
}

// The two cards that take a card in a column: one higher, of the other colour.
[[nodiscard]] constexpr CardSet CardsTaking(Card card) {
  CardSet cards = 0;
  for (int suit = 0; suit < kSuitCount && ValueOf(card) < kCardsPerSuit; ++suit) {
    const Card taking = CardOf(suit, ValueOf(card) + 1);
    if (IsBlackCard(taking) != IsBlackCard(card)) {
      cards |= SetOf(taking);
    }
  }
  return cards;
}

constexpr std::array<CardSet, kCardCount> kCardsTaking = [] {
  std::array<CardSet, kCardCount> cards{};
  for (Card card = 0; card < kCardCount; ++card) {
    cards[card] = CardsTaking(card);
  }
  return cards;
}();

// The aces, and the cards whose card one lower of their suit is in the set.
[[nodiscard]] constexpr CardSet CardsOnTopOf(CardSet cards) { return kAces | (cards << 1U & ~kAces & kEveryCard); }

// The lowest card of a set that holds some, for walking through it.
[[nodiscard]] Card LowestCard(CardSet cards) { return static_cast<Card>(std::countr_zero(cards)); }

// Where each card lies in the position, as far as the bound reads it.
struct Layout {
  std::array<const Column*, kColumnCount> columns{};
  CardSet inColumns = 0;
  CardSet inCycle = 0;
  // The cards of the cycle that taps alone bring to the top of the waste: in draw one every
  // card of the ring; in draw three the top cards of the groups, until a card of the cycle is
  // played and shifts the groups of the cycles after.
  CardSet cycleInReach = 0;
  CardSet upAtStart = 0;
  // For each column card, the cards taking it that it may leave its place onto: not those
  // lying under it in its column, which cannot be uncovered while it lies there.
  std::array<CardSet, kCardCount> takingFromPlace{};
  // The card each column card lies on in its column, kNoCard for a column's deepest card.
  std::array<Card, kCardCount> under{};
};

template <std::size_t Capacity>
void AddCycleCards(Layout& layout, const CardRow<Capacity>& row) {
  for (std::size_t at = 0; at < row.size; ++at) {
    layout.inCycle |= SetOf(row[at]);
  }
}

void AddColumn(Layout& layout, const Column& column, std::uint8_t place) {
  layout.columns[place] = &column;
  CardSet lower = 0;
  for (std::size_t at = 0; at < column.cards.size; ++at) {
    const Card card = column.cards[at];
    layout.inColumns |= SetOf(card);
    layout.under[card] = at == 0 ? kNoCard : column.cards[at - 1];
    layout.takingFromPlace[card] = kCardsTaking[card] & ~lower;
    lower |= SetOf(card);
  }
}

[[nodiscard]] CardSet TopsOfTheGroups(const Position& position) {
  const CardsInReach reach = DrawThreeCardsInReach(position);
  CardSet cards = 0;
  for (std::size_t at = 0; at < reach.size; ++at) {
    cards |= SetOf(reach.cards[at].card);
  }
  return cards;
}

[[nodiscard]] Layout LayoutOf(const Position& position) {
  Layout layout;
  for (std::uint8_t place = 0; place < kColumnCount; ++place) {
    AddColumn(layout, position.columns[place], place);
  }
  AddCycleCards(layout, position.stock);
  AddCycleCards(layout, position.waste);
  AddCycleCards(layout, position.setAside);
  layout.cycleInReach = position.IsDrawThree() ? TopsOfTheGroups(position) : layout.inCycle;
  for (int suit = 0; suit < kSuitCount; ++suit) {
    layout.upAtStart |= FromSlice((CardSet{1} << position.foundations[static_cast<std::size_t>(suit)]) - 1, suit);
  }
  return layout;
}

// Of each suit, the cards from the ace up to the first card not in the set: the cards that can
// go up when those of the set can once the card one lower is up.
[[nodiscard]] CardSet RunsFromTheAces(CardSet cards) {
  CardSet runs = 0;
  for (int suit = 0; suit < kSuitCount; ++suit) {
    const CardSet values = SuitSlice(cards, suit);
    runs |= FromSlice(values & ~(values + 1), suit);
  }
  return runs;
}

// The events known so far to be possible in some line, each set holding the cards for which
// the event can happen at least once.
struct EventSets {
  // At the end of its column in its place (turned, if it lay face down).
  CardSet uncovered = 0;
  // Moved off its place in its column as the card heading what moves, the first time it moves.
  CardSet left = 0;
  // At the end of a column at some time, wherever it lies then.
  CardSet atColumnEnd = 0;
  CardSet up = 0;
  // Brought down from its foundation.
  CardSet cameDown = 0;
  // One bit a column: empty at some time.
  std::uint8_t emptied = 0;

  friend bool operator==(const EventSets&, const EventSets&) = default;
};

// Each set grows by the events whose needs it holds; an event's needs are what must have
// happened before it in any line, so, from the position's own state, the sets never leave out
// an event of a line.
class Events {
 public:
  explicit Events(const Layout& layout) : layout_(layout) { sets_.up = layout.upAtStart; }

  // Adds every event whose needs the sets hold, until none is added.
  void Close() {
    EventSets before;
    do {
      before = sets_;
      AddEvents();
    } while (before != sets_ && sets_.up != kEveryCard);
  }

  [[nodiscard]] CardSet Up() const { return sets_.up; }

 private:
  void AddEvents() {
    const CardSet lowerUp = CardsOnTopOf(sets_.up);
    CardSet carried = 0;
    for (std::uint8_t place = 0; place < kColumnCount; ++place) {
      carried |= AddColumnEvents(place);
    }
    const CardSet putAnywhere = CardsGoingOnto(sets_.atColumnEnd) | (sets_.emptied != 0 ? kKings : 0);
    // A card comes down once every card above it on its foundation since the start has come
    // down, onto a card taking it at the end of a column or, a king, into an empty column.
    const CardSet coveredAbove = (layout_.upAtStart & ~sets_.cameDown) >> 1U & ~kKings;
    sets_.cameDown |= sets_.up & ~coveredAbove & putAnywhere;
    // Once a card of the cycle can be played, every card of it counts as reachable.
    const CardSet cycle =
        ((sets_.up | sets_.atColumnEnd) & layout_.cycleInReach) != 0 ? layout_.inCycle : layout_.cycleInReach;
    sets_.atColumnEnd |=
        (cycle & putAnywhere) | ((sets_.left | carried) & Freed(carried, lowerUp)) | sets_.cameDown;
    // A card goes up from the stock's cycle or the end of a column once the card one lower is up.
    sets_.up |= RunsFromTheAces(sets_.up | cycle | sets_.atColumnEnd);
  }

  // A column card that has moved, heading what moved or carried on it, still has on it the
  // card that lay on it (the top card of its column was uncovered in its place before): it
  // lies at the end of a column only once that card moves off it again, going up from the end
  // of a column, onto a card taking it there, or, a king, into a column that can empty. Gives
  // the cards under those that can.
  [[nodiscard]] CardSet Freed(CardSet carried, CardSet lowerUp) const {
    const CardSet movingOn = carried & (CardsGoingOnto(sets_.atColumnEnd) | (lowerUp & sets_.atColumnEnd) |
                                        (sets_.emptied != 0 ? kKings : 0));
    CardSet freed = 0;
    for (CardSet cards = movingOn; cards != 0; cards &= cards - 1) {
      const Card under = layout_.under[LowestCard(cards)];
      if (under != kNoCard) {
        freed |= SetOf(under);
      }
    }
    return freed;
  }

  // From the end of the column down: a card is uncovered once the card on it has left; face
  // up, it leaves going up from the end of the column or put onto a column, carrying the cards
  // on it. A column empties when its deepest card leaves. Each event counts at once for the
  // cards after it. Returns the cards carried.
  CardSet AddColumnEvents(std::uint8_t place) {
    const Column& column = *layout_.columns[place];
    if (column.empty()) {
      sets_.emptied |= static_cast<std::uint8_t>(1U << place);
      return 0;
    }
    CardSet carried = 0;
    CardSet above = 0;
    bool uncovered = true;
    for (std::size_t at = column.cards.size; at-- > 0;) {
      const Card card = column.cards[at];
      const CardSet self = SetOf(card);
      if (uncovered) {
        sets_.uncovered |= self;
        sets_.atColumnEnd |= self;
      } else if (at < column.faceDown) {
        break;
      }
      if (!Holds(sets_.left, card) && ((uncovered && IsNextUp(card)) || CanPutFromPlace(card, place))) {
        sets_.left |= self;
        if (at == 0) {
          sets_.emptied |= static_cast<std::uint8_t>(1U << place);
        }
      }
      uncovered = Holds(sets_.left, card);
      if (uncovered) {
        carried |= above;
      }
      above |= self;
    }
    return carried;
  }

  [[nodiscard]] bool IsNextUp(Card card) const {
    return ValueOf(card) == 1 || Holds(sets_.up, static_cast<Card>(card - 1));
  }

  // Onto a card taking it at the end of a column, not one lying under it; a king into a column
  // that can empty, not its own, which it keeps from emptying while it lies there.
  [[nodiscard]] bool CanPutFromPlace(Card card, std::uint8_t place) const {
    if (ValueOf(card) == kCardsPerSuit) {
      return (sets_.emptied & ~(1U << place)) != 0;
    }
    return (layout_.takingFromPlace[card] & sets_.atColumnEnd) != 0;
  }

  const Layout& layout_;
  EventSets sets_;
};

}  // namespace

bool SomeCardCanNeverGoUp(const Position& position) {
  const Layout layout = LayoutOf(position);
  Events events(layout);
  events.Close();
  return events.Up() != kEveryCard;
}

}  // namespace klondike::solver
