#include "solver/Rules.h"

#include <algorithm>
#include <numeric>

namespace klondike::solver {
namespace {

// Move order: what turns a face-down card or builds a foundation first, then what brings a
// card out of the stock, then the draw, and last the moves that only shift cards about.
constexpr int kScoreColumnToFoundation = 100;
constexpr int kScoreTurnsACard = 50;
constexpr int kScoreWasteToFoundation = 90;
constexpr int kScoreUncoverColumn = 70;
constexpr int kScoreWasteToColumn = 60;
constexpr int kScoreKingFromWaste = 40;
constexpr int kScoreEmptyColumn = 30;
constexpr int kScoreDraw = 20;
constexpr int kScoreShiftRun = 5;
constexpr int kScoreFoundationDown = 1;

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

// The same card going straight back to where the last move took it from.
[[nodiscard]] bool Undoes(Move move, const std::optional<Move>& last) {
  return last.has_value() && !last->IsDraw() && move.card == last->card && move.from == last->to &&
         move.to == last->from;
}

class MoveCollector {
 public:
  MoveCollector(const Position& position, const std::optional<Move>& last, MoveList& list, Pruning pruning)
      : position_(position),
        last_(last),
        list_(list),
        quick_(pruning == Pruning::Quick),
        emptyColumn_(FirstEmptyColumn(position)) {}

  void Collect() {
    for (std::uint8_t column = 0; column < kColumnCount; ++column) {
      CollectFromColumn(column);
    }
    CollectFromWaste();
    if (!quick_) {
      CollectFromFoundations();
    }
    if (!position_.IsDrawThree()) {
      return;
    }
    if (!position_.stock.empty() || !position_.waste.empty() || !position_.setAside.empty()) {
      list_.Add(Move{}, kScoreDraw);
    }
  }

 private:
  void Add(Move move, int score) {
    if (!Undoes(move, last_)) {
      list_.Add(move, score);
    }
  }

  void CollectFromColumn(std::uint8_t source) {
    const Column& column = position_.columns[source];
    if (column.empty()) {
      return;
    }
    const bool turnsBelow = column.faceDown > 0;
    const Card end = column.cards.back();
    if (FitsFoundation(position_, end)) {
      const bool uncovers = turnsBelow && column.cards.size == column.faceDown + 1;
      Add({end, source, kFoundationPlace}, kScoreColumnToFoundation + (uncovers ? kScoreTurnsACard : 0));
    }
    for (std::size_t at = column.faceDown; at < column.cards.size; ++at) {
      const Card head = column.cards[at];
      const bool wholeRun = at == column.faceDown;
      if (quick_ && !wholeRun && !FitsFoundation(position_, column.cards[at - 1])) {
        continue;
      }
      const int score = !wholeRun ? kScoreShiftRun : turnsBelow ? kScoreUncoverColumn + column.faceDown : kScoreEmptyColumn;
      CollectToColumns(head, source, score, /*headsItsColumn=*/at == 0);
    }
  }

  void CollectFromWaste() {
    if (position_.IsDrawThree()) {
      if (!position_.waste.empty()) {
        CollectWasteCard(position_.waste.back());
      }
      return;
    }
    for (const auto* pile : {&position_.stock, &position_.waste}) {
      for (std::size_t at = 0; at < pile->size; ++at) {
        CollectWasteCard((*pile)[at]);
      }
    }
  }

  void CollectWasteCard(Card card) {
    if (FitsFoundation(position_, card)) {
      Add({card, kWastePlace, kFoundationPlace}, kScoreWasteToFoundation);
    }
    CollectToColumns(card, kWastePlace, ValueOf(card) == kCardsPerSuit ? kScoreKingFromWaste : kScoreWasteToColumn,
                     false);
  }

  // A card brought down that would go straight back up as a safe move gives this position.
  void CollectFromFoundations() {
    for (int suit = 0; suit < kSuitCount; ++suit) {
      const int built = position_.foundations[static_cast<std::size_t>(suit)];
      if (built == 0) {
        continue;
      }
      std::array<std::uint8_t, kSuitCount> lowered = position_.foundations;
      --lowered[static_cast<std::size_t>(suit)];
      const Card card = CardOf(suit, built);
      if (!rules_detail::GoesUpSafely(lowered, card)) {
        CollectToColumns(card, kFoundationPlace, kScoreFoundationDown, false);
      }
    }
  }

  // Empty columns are alike, so a king is offered only the first of them; a king that heads
  // its column gains nothing there.
  void CollectToColumns(Card card, std::uint8_t source, int score, bool headsItsColumn) {
    if (ValueOf(card) == kCardsPerSuit) {
      if (emptyColumn_.has_value() && !headsItsColumn) {
        Add({card, source, *emptyColumn_}, score);
      }
      return;
    }
    for (std::uint8_t target = 0; target < kColumnCount; ++target) {
      const Column& column = position_.columns[target];
      if (target != source && !column.empty() && TakesOnColumn(column.cards.back(), card)) {
        Add({card, source, target}, score);
      }
    }
  }

  const Position& position_;
  const std::optional<Move>& last_;
  MoveList& list_;
  bool quick_;
  std::optional<std::uint8_t> emptyColumn_;
};

[[nodiscard]] bool IsOnWasteOrStock(const Position& position, Card card) {
  if (position.IsDrawThree()) {
    return !position.waste.empty() && position.waste.back() == card;
  }
  return position.waste.IndexOf(card).has_value() || position.stock.IndexOf(card).has_value();
}

[[nodiscard]] bool CanTake(const Position& position, Move move) {
  if (move.from == kWastePlace) {
    return IsOnWasteOrStock(position, move.card);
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

void MoveList::SortByScore() {
  std::array<std::uint8_t, 64> order{};
  std::iota(order.begin(), order.begin() + size, std::uint8_t{0});
  std::stable_sort(order.begin(), order.begin() + size,
                   [this](std::uint8_t left, std::uint8_t right) { return scores[left] > scores[right]; });
  const auto oldMoves = moves;
  const auto oldScores = scores;
  for (std::size_t at = 0; at < size; ++at) {
    moves[at] = oldMoves[order[at]];
    scores[at] = oldScores[order[at]];
  }
}

void GenerateMoves(const Position& position, const std::optional<Move>& last, MoveList& list, Pruning pruning) {
  list.size = 0;
  MoveCollector(position, last, list, pruning).Collect();
  list.SortByScore();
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

std::optional<Card> Play(Position& position, Move move) {
  assert(IsLegal(position, move));
  if (move.IsDraw()) {
    DrawFromStock(position);
    return std::nullopt;
  }
  CardRow<kCardsPerSuit + 1> carried;
  if (move.from == kWastePlace) {
    for (int draws = position.IsDrawThree() ? 0 : DrawsToReach(position, move.card); draws > 0; --draws) {
      DrawFromStock(position);
    }
    position.waste.pop_back();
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
