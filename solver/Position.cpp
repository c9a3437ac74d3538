/*
 * Converts card codes to names and back, deals a full deck into a starting position, and tells
 * whether a position is won or can play itself out.
 */
#include "solver/Position.h"

#include "cards/CardName.h"

namespace klondike::solver {

std::string NameOfCard(Card card) {
  return CardNameOf(kSuits[static_cast<std::size_t>(SuitOf(card))], ValueOf(card));
}

std::optional<Card> CardNamed(std::string_view name) {
  const std::optional<int> index = CanonicalIndexOf(name);
  if (!index.has_value()) {
    return std::nullopt;
  }
  // The index serves as the code unchanged, so both must order suits and values alike.
  return static_cast<Card>(*index);
}

std::optional<std::vector<Card>> CardsNamed(const std::vector<std::string>& names) {
  std::vector<Card> cards;
  for (const std::string& name : names) {
    const std::optional<Card> card = CardNamed(name);
    if (!card.has_value()) {
      // One unknown name rejects the whole list; an empty list gives an empty vector.
      return std::nullopt;
    }
    cards.push_back(*card);
  }
  return cards;
}

bool Position::IsWon() const {
  for (const std::uint8_t built : foundations) {
    if (built != kCardsPerSuit) {
      return false;
    }
  }
  return true;
}

bool Position::CanFinishByItself() const {
  if (!stock.empty() || !waste.empty() || !setAside.empty()) {
    return false;
  }
  for (const Column& column : columns) {
    if (column.faceDown != 0) {
      return false;
    }
  }
  return true;
}

Position DealtPosition(const std::vector<Card>& deckOrder, int drawMode) {
  assert(deckOrder.size() == static_cast<std::size_t>(kDeckSize));
  Position position;
  position.drawMode = drawMode == 3 ? 3 : 1;
  std::size_t next = deckOrder.size();
  for (std::size_t pass = 0; pass < kColumnCount; ++pass) {
    // Pass 0 serves columns 0 to 6 and pass 1 columns 1 to 6, so column 1 gets deckOrder[50], then
    // deckOrder[44].
    for (std::size_t column = pass; column < kColumnCount; ++column) {
      position.columns[column].cards.push_back(deckOrder[--next]);
    }
  }
  for (Column& column : position.columns) {
    // Column j now holds j + 1 cards, so j lie face down and the subtraction cannot wrap.
    column.faceDown = static_cast<std::uint8_t>(column.cards.size - 1);
  }
  // With 28 of 52 cards dealt, next is 24, exactly the stock's capacity.
  for (std::size_t at = 0; at < next; ++at) {
    position.stock.push_back(deckOrder[at]);
  }
  return position;
}

}  // namespace klondike::solver
