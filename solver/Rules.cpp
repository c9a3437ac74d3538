#include "solver/Rules.h"

#include <algorithm>
#include <bit>

#include "solver/CardSet.h"

namespace klondike::solver {
namespace {

// Move order: what turns a face-down card or builds a foundation first, then what brings a
// card out of the stock, and last the moves that only shift cards about.
constexpr int kScoreColumnToFoundation = 100;
constexpr int kScoreTurnsACard = 50;
constexpr int kScoreWasteToFoundation = 90;
constexpr int kScoreUncoverColumn = 70;
constexpr int kScoreWasteToColumn = 60;
constexpr int kScoreKingFromWaste = 40;
constexpr int kScoreEmptyColumn = 30;
constexpr int kScoreShiftRun = 5;
constexpr int kScoreFoundationDown = 1;
// Among moves of one kind, the cards of the stock come in an order of their own (`later`).
constexpr int kScoreScale = 32;

// The top card of each group of a stock cut from its front in threes, with its taps.
template <class Cards>
void AddGroupTops(CardsInReach& reach, const Cards& cards, std::size_t size, std::size_t groups, int drawsBefore) {
  for (std::size_t group = 0; group < groups; ++group) {
    const std::size_t top = std::min(3 * group + 2, size - 1);
    reach.cards[reach.size++] = {cards[top], static_cast<std::uint8_t>(drawsBefore + static_cast<int>(group) + 1)};
  }
}

[[nodiscard]] std::size_t GroupCount(std::size_t cards) { return (cards + 2) / 3; }

[[nodiscard]] std::optional<std::uint8_t> FirstEmptyColumn(const Position& position) {
  for (std::uint8_t column = 0; column < kColumnCount; ++column) {
    if (position.columns[column].empty()) {
      return column;
    }
  }
  return std::nullopt;
}

[[nodiscard]] bool FitsFoundation(const Position& position, Card card) {
  return position.foundations[static_cast<std::size_t>(SuitOf(card))] == ValueOf(card) - 1;
}

// The card the last move put down, moving again from there. Straight back it gives the position
// before the last move; on, to a foundation or another column, the position the last move could
// have given by itself, taking the card there from where it took it (see the solver's
// decisions).
[[nodiscard]] bool MovesTheLastCardAgain(Move move, const std::optional<Move>& last) {
  return last.has_value() && !last->IsDraw() && move.card == last->card && move.from == last->to;
}

constexpr unsigned kEveryColumn = (1U << kColumnCount) - 1;

// One bit: the column whose end card is `card`; none when it lies at no column's end.
[[nodiscard]] unsigned ColumnEndingIn(const Position& position, Card card) {
  for (std::uint8_t column = 0; column < kColumnCount; ++column) {
    if (!position.columns[column].empty() && position.columns[column].cards.back() == card) {
      return 1U << column;
    }
  }
  return 0;
}

class MoveCollector {
 public:
  MoveCollector(const Position& position, const std::optional<Move>& last, MoveList& list, Pruning pruning, Card use,
                Card placed)
      : position_(position),
        last_(last),
        list_(list),
        quick_(pruning == Pruning::Quick),
        use_(use),
        targets_(use == kNoCard ? kEveryColumn : ColumnEndingIn(position, use)),
        placedOnto_(placed == kNoCard ? kEveryColumn : ColumnEndingIn(position, placed)),
        nextUp_(placed != kNoCard && placedOnto_ == 0 && ValueOf(placed) < kCardsPerSuit ? static_cast<Card>(placed + 1)
                                                                                            : kNoCard),
        emptyColumn_(use == kNoCard ? FirstEmptyColumn(position) : std::optional<std::uint8_t>{}),
        columnsTaking_(ColumnsTaking(position)) {
    for (std::uint8_t place = 0; place < kColumnCount; ++place) {
      const Column& column = position.columns[place];
      for (std::size_t at = column.faceDown; at < column.cards.size; ++at) {
        faceUpIn_[place] |= SetOf(column.cards[at]);
      }
      faceUp_ |= faceUpIn_[place];
      if (!column.empty() && (targets_ >> place & 1U) != 0) {
        goOntoAColumn_ |= kCardsGoingOnto[column.cards.back()];
      }
    }
    if (emptyColumn_.has_value()) {
      goOntoAColumn_ |= kKings;
    }
  }

  void Collect() {
    for (std::uint8_t column = 0; column < kColumnCount; ++column) {
      CollectFromColumn(column);
    }
    CollectFromWaste();
    if (!quick_) {
      CollectFromFoundations();
    }
  }

 private:
  void Add(Move move, int score, int later = 0) {
    if (!MovesTheLastCardAgain(move, last_)) {
      list_.Add(move, score * kScoreScale - std::min(later, kScoreScale - 1));
    }
  }

  void CollectFromColumn(std::uint8_t source) {
    const Column& column = position_.columns[source];
    if (column.empty()) {
      return;
    }
    const bool turnsBelow = column.faceDown > 0;
    const Card end = column.cards.back();
    if (FitsFoundation(position_, end) && (use_ == kNoCard || end == use_) &&
        ((placedOnto_ >> source & 1U) != 0 || end == nextUp_)) {
      const bool uncovers = turnsBelow && column.cards.size == column.faceDown + 1;
      Add({end, source, kFoundationPlace}, kScoreColumnToFoundation + (uncovers ? kScoreTurnsACard : 0));
    }
    if ((faceUpIn_[source] & goOntoAColumn_) == 0) {
      return;
    }
    for (std::size_t at = column.faceDown; at < column.cards.size; ++at) {
      const Card head = column.cards[at];
      if (!Holds(goOntoAColumn_, head)) {
        continue;
      }
      const bool wholeRun = at == column.faceDown;
      if (!wholeRun && !FitsFoundation(position_, column.cards[at - 1]) &&
          (quick_ || !MayBeUsed(column.cards[at - 1], head))) {
        continue;
      }
      const int score = !wholeRun ? kScoreShiftRun : turnsBelow ? kScoreUncoverColumn + column.faceDown : kScoreEmptyColumn;
      const unsigned allowed = wholeRun ? targets_ & placedOnto_ : targets_;
      CollectToColumns(head, source, score, /*headsItsColumn=*/at == 0, 0, allowed);
    }
  }

  // Taps on the stock alone change nothing but the card on top of the waste, so a line can
  // always make its taps just before the move from the waste they serve: the search makes each
  // card in reach one move, and never taps on its own.
  void CollectFromWaste() {
    if (position_.IsDrawThree()) {
      const CardsInReach& reach = Reach();
      for (std::size_t at = 0; at < reach.size; ++at) {
        CollectWasteCard(reach.cards[at].card, reach.cards[at].draws);
      }
      return;
    }
    // Any card of the ring can come up: only the cards that some pile takes are looked up.
    const CardSet ring = Ring();
    const auto inRing = [ring](Card card) { return Holds(ring, card); };
    for (int suit = 0; suit < kSuitCount && use_ == kNoCard; ++suit) {
      const int built = position_.foundations[static_cast<std::size_t>(suit)];
      const Card next = CardOf(suit, built + 1);
      if (built < kCardsPerSuit && inRing(next)) {
        Add({next, kWastePlace, kFoundationPlace}, kScoreWasteToFoundation, LaterInTheRing(next));
      }
      const Card king = CardOf(suit, kCardsPerSuit);
      if (emptyColumn_.has_value() && inRing(king) && MayBeUsedFromTheRing(king)) {
        Add({king, kWastePlace, *emptyColumn_}, kScoreKingFromWaste, LaterInTheRing(king));
      }
    }
    for (unsigned targets = targets_; targets != 0; targets &= targets - 1) {
      const auto target = static_cast<std::uint8_t>(std::countr_zero(targets));
      const Column& column = position_.columns[target];
      if (column.empty()) {
        continue;
      }
      for (CardSet cards = kCardsGoingOnto[column.cards.back()] & ring; cards != 0; cards &= cards - 1) {
        const Card card = LowestCard(cards);
        if (MayBeUsedFromTheRing(card)) {
          Add({card, kWastePlace, target}, kScoreWasteToColumn, LaterInTheRing(card));
        }
      }
    }
  }

  // In draw three the cards that fewer taps bring up come first.
  void CollectWasteCard(Card card, std::uint8_t draws) {
    if (FitsFoundation(position_, card) && use_ == kNoCard) {
      Add({card, kWastePlace, kFoundationPlace, draws}, kScoreWasteToFoundation, draws);
    }
    CollectToColumns(card, kWastePlace, ValueOf(card) == kCardsPerSuit ? kScoreKingFromWaste : kScoreWasteToColumn,
                     false, draws);
  }

  // A card brought down that would go straight back up as a safe move gives this position.
  void CollectFromFoundations() {
    for (int suit = 0; suit < kSuitCount; ++suit) {
      const int built = position_.foundations[static_cast<std::size_t>(suit)];
      if (built == 0) {
        continue;
      }
      const Card card = CardOf(suit, built);
      if (!rules_detail::WouldGoUpSafely(position_.foundations, card)) {
        // The card one lower of the used card's suit may come down anywhere.
        const bool lowerOfTheUsed = use_ != kNoCard && card + 1 == use_ && ValueOf(use_) > 1;
        const unsigned allowed = lowerOfTheUsed ? kEveryColumn : targets_;
        CollectToColumns(card, kFoundationPlace, kScoreFoundationDown, false, 0, allowed & ColumnsToBringDownTo(card));
      }
    }
  }

  // Empty columns are alike, so a king is offered only the first of them; a king that heads
  // its column gains nothing there.
  void CollectToColumns(Card card, std::uint8_t source, int score, bool headsItsColumn, std::uint8_t draws = 0) {
    CollectToColumns(card, source, score, headsItsColumn, draws, targets_);
  }

  void CollectToColumns(Card card, std::uint8_t source, int score, bool headsItsColumn, std::uint8_t draws,
                        unsigned allowed) {
    if (ValueOf(card) == kCardsPerSuit) {
      if (emptyColumn_.has_value() && !headsItsColumn && (allowed >> *emptyColumn_ & 1U) != 0) {
        Add({card, source, *emptyColumn_, draws}, score, draws);
      }
      return;
    }
    const unsigned others = ~(1U << source);
    for (unsigned targets = columnsTaking_[card] & others & allowed; targets != 0; targets &= targets - 1) {
      Add({card, source, static_cast<std::uint8_t>(std::countr_zero(targets)), draws}, score, draws);
    }
  }

  // A step on the way to a move that uses a card (see CardToUseNext) is searched only for the
  // moves that use it, so a step whose card no move could use is left out: the card going up,
  // or a card going onto it that lies face up in a column, comes up from the stock or, in a
  // complete search, tops its foundation. `leaving` is the card the step moves off it.
  [[nodiscard]] bool MayBeUsed(Card card, Card leaving) {
    return FitsFoundation(position_, card) || MayBeCovered(card, leaving);
  }

  // Whether a card other than `leaving` that lies face up in a column, comes up from the stock
  // or, in a complete search, tops its foundation could go onto the card.
  [[nodiscard]] bool MayBeCovered(Card card, Card leaving) {
    return (kCardsGoingOnto[card] & CardsToPutOnto() & ~SetOf(leaving)) != 0;
  }

  // A card of the ring is put onto a column for a card to go onto it: it can go up from the
  // ring itself. The last one may finish the game.
  [[nodiscard]] bool MayBeUsedFromTheRing(Card card) {
    const CardSet ring = Ring();
    return (ring & (ring - 1)) == 0 || MayBeCovered(card, card);
  }

  // The columns a foundation card may come down to, as a step: any, when a card could go onto
  // it; else those that leave another column taking the card one lower of its suit, which may
  // come down after it.
  [[nodiscard]] unsigned ColumnsToBringDownTo(Card card) {
    if (MayBeUsed(card, card)) {
      return kEveryColumn;
    }
    const unsigned takingTheLower = ValueOf(card) > 1 ? columnsTaking_[card - 1] : 0U;
    if (takingTheLower == 0) {
      return 0;
    }
    return (takingTheLower & (takingTheLower - 1)) == 0 ? kEveryColumn & ~takingTheLower : kEveryColumn;
  }

  [[nodiscard]] CardSet CardsToPutOnto() {
    if (!cardsToPutOnto_.has_value()) {
      CardSet cards = faceUp_;
      if (position_.IsDrawThree()) {
        const CardsInReach& reach = Reach();
        for (std::size_t at = 0; at < reach.size; ++at) {
          cards |= SetOf(reach.cards[at].card);
        }
      } else {
        cards |= Ring();
      }
      for (int suit = 0; suit < kSuitCount && !quick_; ++suit) {
        const int built = position_.foundations[static_cast<std::size_t>(suit)];
        cards |= built > 0 ? SetOf(CardOf(suit, built)) : 0;
      }
      cardsToPutOnto_ = cards;
    }
    return *cardsToPutOnto_;
  }

  // In draw one, the cards of the ring.
  [[nodiscard]] CardSet Ring() {
    if (!ring_.has_value()) {
      ring_ = RingCards(position_);
    }
    return *ring_;
  }

  // How far round the ring a card comes, from the next card to draw to the waste's top card:
  // cards of the ring come in this order among moves of one kind.
  [[nodiscard]] int LaterInTheRing(Card card) const {
    if (const std::optional<std::size_t> at = position_.stock.IndexOf(card); at.has_value()) {
      return static_cast<int>(*at);
    }
    return static_cast<int>(position_.stock.size + position_.waste.IndexOf(card).value_or(0));
  }

  [[nodiscard]] const CardsInReach& Reach() {
    if (!reach_.has_value()) {
      reach_ = DrawThreeCardsInReach(position_);
    }
    return *reach_;
  }

  // For each card, one bit a column whose end card takes it: every move onto a column looks
  // its targets up here rather than at each column's end.
  [[nodiscard]] static std::array<std::uint8_t, kCardCount> ColumnsTaking(const Position& position) {
    std::array<std::uint8_t, kCardCount> columns{};
    for (std::uint8_t target = 0; target < kColumnCount; ++target) {
      const Column& column = position.columns[target];
      if (column.empty()) {
        continue;
      }
      for (CardSet cards = kCardsGoingOnto[column.cards.back()]; cards != 0; cards &= cards - 1) {
        const Card card = LowestCard(cards);
        columns[card] = static_cast<std::uint8_t>(columns[card] | 1U << target);
      }
    }
    return columns;
  }

  const Position& position_;
  const std::optional<Move>& last_;
  MoveList& list_;
  bool quick_;
  // With a card to use: only the moves that use it, and the columns they may go to.
  Card use_;
  unsigned targets_;
  // After a card was put from the stock's cycle onto a column, that column: the moves of column
  // cards that are no step go only onto it, and only its end card goes up. After one went up,
  // none: such moves go nowhere, and only the next card of its suit goes up, as `nextUp_`.
  unsigned placedOnto_;
  Card nextUp_;
  std::optional<std::uint8_t> emptyColumn_;
  std::array<std::uint8_t, kCardCount> columnsTaking_;
  // The face-up cards of each column, and of all of them.
  std::array<CardSet, kColumnCount> faceUpIn_{};
  CardSet faceUp_ = 0;
  // The cards that may go onto a column allowed: onto its end card, or a king into an empty one.
  CardSet goOntoAColumn_ = 0;
  std::optional<CardsInReach> reach_;
  std::optional<CardSet> ring_;
  std::optional<CardSet> cardsToPutOnto_;
};

[[nodiscard]] bool IsOnWasteOrStock(const Position& position, Card card) {
  return position.waste.IndexOf(card).has_value() || position.stock.IndexOf(card).has_value();
}

[[nodiscard]] bool ComesUpInDraws(Position position, Card card, int draws) {
  DrawTimes(position, draws);
  return !position.waste.empty() && position.waste.back() == card;
}

template <std::size_t Capacity>
void Append(CardRow<Capacity>& row, const CardRow<Capacity>& from, std::size_t first, std::size_t last) {
  for (std::size_t at = first; at < last; ++at) {
    row.push_back(from[at]);
  }
}

// The first `taps` taps of a cycle that does not run out: the taps draw the stock's first cards.
void DrawWithinCycle(Position& position, std::size_t taps) {
  const CardRow<kStockSize> stock = position.stock;
  if (!position.IsDrawThree()) {
    Append(position.waste, stock, 0, taps);
  } else {
    Append(position.setAside, position.waste, 0, position.waste.size);
    Append(position.setAside, stock, 0, 3 * (taps - 1));
    position.waste.clear();
    Append(position.waste, stock, 3 * (taps - 1), std::min<std::size_t>(3 * taps, stock.size));
  }
  position.stock.clear();
  Append(position.stock, stock, std::min<std::size_t>(position.IsDrawThree() ? 3 * taps : taps, stock.size),
         stock.size);
}

// In draw one, takes the card out of the ring as the taps that bring it to the top of the waste
// would, and the move off it: the cards of the ring before it end up drawn, and after a recycle
// the rest of the waste comes before the stock.
void TakeFromRing(Position& position, Card card) {
  CardRow<kStockSize> stock;
  if (const std::optional<std::size_t> at = position.stock.IndexOf(card); at.has_value()) {
    Append(position.waste, position.stock, 0, *at);
    Append(stock, position.stock, *at + 1, position.stock.size);
  } else {
    const std::size_t inWaste = position.waste.IndexOf(card).value_or(position.waste.size);
    Append(stock, position.waste, inWaste + 1, position.waste.size);
    Append(stock, position.stock, 0, position.stock.size);
    position.waste.size = static_cast<std::uint8_t>(inWaste);
  }
  position.stock = stock;
}

[[nodiscard]] bool CanTake(const Position& position, Move move) {
  if (move.from == kWastePlace) {
    return position.IsDrawThree() ? ComesUpInDraws(position, move.card, move.draws)
                                  : IsOnWasteOrStock(position, move.card);
  }
  if (move.from == kFoundationPlace) {
    return position.foundations[static_cast<std::size_t>(SuitOf(move.card))] == ValueOf(move.card);
  }
  if (move.from >= kColumnCount) {
    return false;
  }
  const Column& column = position.columns[move.from];
  const std::optional<std::size_t> at = column.cards.IndexOf(move.card);
  if (!at.has_value() || *at < column.faceDown) {
    return false;
  }
  return move.to != kFoundationPlace || *at + 1 == column.cards.size;
}

[[nodiscard]] bool CanPut(const Position& position, Move move) {
  if (move.to == kFoundationPlace) {
    return FitsFoundation(position, move.card);
  }
  if (move.to >= kColumnCount || move.to == move.from) {
    return false;
  }
  const Column& column = position.columns[move.to];
  if (column.empty()) {
    return ValueOf(move.card) == kCardsPerSuit;
  }
  return TakesOnColumn(column.cards.back(), move.card);
}

}  // namespace

// An insertion sort, stable, as the lists are short.
void MoveList::SortByScore() {
  for (std::size_t at = 1; at < size; ++at) {
    const Move move = moves[at];
    const std::int16_t score = scores[at];
    std::size_t to = at;
    for (; to > 0 && scores[to - 1] < score; --to) {
      moves[to] = moves[to - 1];
      scores[to] = scores[to - 1];
    }
    moves[to] = move;
    scores[to] = score;
  }
}

void GenerateMoves(const Position& position, const std::optional<Move>& last, MoveList& list, Pruning pruning,
                   Card use, Card placed) {
  list.size = 0;
  MoveCollector(position, last, list, pruning, use, placed).Collect();
  list.SortByScore();
}

std::optional<Move> ShiftOntoTheFirstTwin(const Position& position) {
  CardSet ends = 0;
  for (const Column& column : position.columns) {
    ends |= column.empty() ? 0 : SetOf(column.cards.back());
  }
  // Clubs pair with spades and diamonds with hearts: the second twins whose first twin ends a
  // column, which a run may lie on.
  const CardSet secondTwins = FromSlice(SuitSlice(ends, 0), 3) | FromSlice(SuitSlice(ends, 1), 2);
  if (secondTwins == 0) {
    return std::nullopt;
  }
  for (std::uint8_t place = 0; place < kColumnCount; ++place) {
    const Column& column = position.columns[place];
    for (std::size_t at = column.faceDown + 1U; at < column.cards.size; ++at) {
      const Card taker = column.cards[at - 1];
      if (Holds(secondTwins, taker)) {
        const auto target = static_cast<std::uint8_t>(std::countr_zero(ColumnEndingIn(position, TwinOf(taker))));
        return Move{column.cards[at], place, target};
      }
    }
  }
  return std::nullopt;
}

Card CardToUseNext(const Position& position, Move move) {
  const bool fromTheRing = move.from == kWastePlace && !position.IsDrawThree();
  if (move.from == kFoundationPlace || (fromTheRing && move.to < kColumnCount)) {
    return move.card;
  }
  if (move.from >= kColumnCount || move.to >= kColumnCount) {
    return kNoCard;
  }
  const Column& column = position.columns[move.from];
  const std::optional<std::size_t> at = column.cards.IndexOf(move.card);
  return at.has_value() && *at > column.faceDown ? column.cards[*at - 1] : kNoCard;
}

bool IsLegal(const Position& position, Move move) {
  if (move.IsDraw()) {
    return move.card == kNoCard && move.to == kWastePlace;
  }
  return move.card < kSuitCount * kCardsPerSuit && CanTake(position, move) && CanPut(position, move);
}

void DrawFromStock(Position& position) {
  if (!position.IsDrawThree()) {
    if (position.stock.empty()) {
      position.stock = position.waste;
      position.waste.clear();
      return;
    }
    position.waste.push_back(position.stock[0]);
    position.stock.EraseAt(0);
    return;
  }
  for (std::size_t at = 0; at < position.waste.size; ++at) {
    position.setAside.push_back(position.waste[at]);
  }
  position.waste.clear();
  if (position.stock.empty()) {
    position.stock = position.setAside;
    position.setAside.clear();
    return;
  }
  const std::size_t group = std::min<std::size_t>(3, position.stock.size);
  for (std::size_t at = 0; at < group; ++at) {
    position.waste.push_back(position.stock[at]);
  }
  for (std::size_t at = 0; at < group; ++at) {
    position.stock.EraseAt(0);
  }
}

int DrawsToReach(const Position& position, Card card) {
  if (!position.waste.empty() && position.waste.back() == card) {
    return 0;
  }
  if (const std::optional<std::size_t> at = position.stock.IndexOf(card); at.has_value()) {
    return static_cast<int>(*at) + 1;
  }
  // Through the rest of the stock, the recycle, and the waste up to the card.
  const std::optional<std::size_t> at = position.waste.IndexOf(card);
  assert(at.has_value());
  return static_cast<int>(position.stock.size) + 1 + static_cast<int>(at.value_or(0)) + 1;
}

CardsInReach DrawThreeCardsInReach(const Position& position) {
  CardsInReach reach;
  if (!position.waste.empty()) {
    reach.cards[reach.size++] = {position.waste.back(), 0};
  }
  const std::size_t groupsLeft = GroupCount(position.stock.size);
  AddGroupTops(reach, position.stock, position.stock.size, groupsLeft, 0);
  // When this cycle's groups are those the recycle cuts, it shows nothing new before the groups
  // already set aside come round again.
  const CardRow<kStockSize> recycled = RecycledStock(position);
  if (recycled.empty()) {
    return reach;
  }
  const std::size_t newGroups =
      GroupsAreAsRecycled(position) ? position.setAside.size / 3 : GroupCount(recycled.size);
  AddGroupTops(reach, recycled, recycled.size, newGroups, static_cast<int>(groupsLeft) + 1);
  return reach;
}

CardRow<kStockSize> RecycledStock(const Position& position) {
  CardRow<kStockSize> recycled = position.setAside;
  Append(recycled, position.waste, 0, position.waste.size);
  Append(recycled, position.stock, 0, position.stock.size);
  return recycled;
}

bool GroupsAreAsRecycled(const Position& position) {
  const std::size_t setAside = position.setAside.size;
  const std::size_t left = position.waste.size + position.stock.size;
  return setAside % 3 == 0 && (position.waste.empty() || position.waste.size == std::min<std::size_t>(3, left));
}

void DrawTimes(Position& position, int taps) {
  while (taps > 0) {
    const std::size_t inCycle =
        position.IsDrawThree() ? GroupCount(position.stock.size) : static_cast<std::size_t>(position.stock.size);
    if (static_cast<std::size_t>(taps) <= inCycle) {
      DrawWithinCycle(position, static_cast<std::size_t>(taps));
      return;
    }
    if (position.stock.empty() && position.waste.empty() && position.setAside.empty()) {
      return;
    }
    // The cycle's last draws, then the recycle.
    position.stock = RecycledStock(position);
    position.waste.clear();
    position.setAside.clear();
    taps -= static_cast<int>(inCycle) + 1;
  }
}

std::optional<Card> Play(Position& position, Move move) {
  if (move.IsDraw()) {
    DrawFromStock(position);
    return std::nullopt;
  }
  CardRow<kCardsPerSuit + 1> carried;
  if (move.from == kWastePlace) {
    if (position.IsDrawThree()) {
      DrawTimes(position, move.draws);
      position.waste.pop_back();
    } else {
      TakeFromRing(position, move.card);
    }
    carried.push_back(move.card);
  } else if (move.from == kFoundationPlace) {
    --position.foundations[static_cast<std::size_t>(SuitOf(move.card))];
    carried.push_back(move.card);
  } else {
    Column& column = position.columns[move.from];
    const std::size_t first = column.cards.IndexOf(move.card).value_or(column.cards.size);
    for (std::size_t at = first; at < column.cards.size; ++at) {
      carried.push_back(column.cards[at]);
    }
    column.cards.size = static_cast<std::uint8_t>(first);
  }
  if (move.to == kFoundationPlace) {
    ++position.foundations[static_cast<std::size_t>(SuitOf(move.card))];
  } else {
    for (std::size_t at = 0; at < carried.size; ++at) {
      position.columns[move.to].cards.push_back(carried[at]);
    }
  }
  if (move.from < kColumnCount) {
    Column& column = position.columns[move.from];
    if (column.faceDown > 0 && column.faceDown == column.cards.size) {
      --column.faceDown;
      return column.cards.back();
    }
  }
  return std::nullopt;
}

}  // namespace klondike::solver
