/*
 * Decides whether a saved game could stand on a real table, and words the first thing found wrong;
 * an empty result accepts it. The draw mode and the clock are tested first, then the table, the
 * card places and each snapshot of the history. Within a snapshot the columns, foundations and
 * waste go into one tally that refuses a card met twice, and the stock check fills that tally up
 * to the whole deck. WhyNotCards has to pass a pile before IndexesOf reads it, because IndexesOf
 * turns a pile without deck indexes into an empty one.
 */
#include "results/PlayableGame.h"

#include <bitset>
#include <cmath>
#include <cstdint>
#include <span>
#include <string_view>

#include "cards/CardName.h"

namespace klondike {
namespace {

// No card of the table lies this far from the middle of the world.
constexpr double kFarthestPlace = 1000;
// A clock that has run for over thirty years belongs to no game.
constexpr double kLongestElapsed = 1e9;
constexpr std::size_t kGroupSizeOfDrawThree = 3;
constexpr std::string_view kSuitLetters = "CDHS";

// The piles are checked by their cards' places in canonical deck order, which tell suit and value
// without the names: a history of hundreds of snapshots is checked as the game launches. A name
// is made only for the message that refuses it.
using CardIndexes = std::span<const std::uint8_t>;

const std::string& NameOf(std::uint8_t index) { return NameAtCanonicalIndex(index); }

// The deck order runs suit by suit, thirteen values each: index 14 gives 14 % 13 + 1 = 2 and suit
// letter 14 / 13 = 1, a D. The letters above must keep that order, or the colours and suits
// compared below would be wrong.
int ValueOf(std::uint8_t index) { return index % static_cast<int>(kValues.size()) + 1; }
char SuitLetterOf(std::uint8_t index) { return kSuitLetters[index / kValues.size()]; }
bool IsOfABlackSuit(std::uint8_t index) { return SuitLetterOf(index) == 'C' || SuitLetterOf(index) == 'S'; }

// The cards already met, each by its place in canonical deck order.
class CardTally {
 public:
  // False when the card was met before.
  bool Add(std::uint8_t index) {
    if (seen_.test(index)) {
      return false;
    }
    seen_.set(index);
    return true;
  }
  [[nodiscard]] bool Holds(std::uint8_t index) const { return seen_.test(index); }
  [[nodiscard]] std::size_t count() const { return seen_.count(); }

 private:
  std::bitset<kDeckSize> seen_;
};

std::optional<std::string> WhyNotCards(const CardCodes& pile, const std::string& what) {
  // A pile with deck indexes passes at once; the names are walked only to find the one to report.
  if (pile.DeckIndexes().has_value()) {
    return std::nullopt;
  }
  for (const std::string& name : pile.Names()) {
    if (!CanonicalIndexOf(name).has_value()) {
      return what + " holds " + name + ", which is no card";
    }
  }
  return std::nullopt;
}

// The cards of a pile that `WhyNotCards` has passed.
CardIndexes IndexesOf(const CardCodes& pile) { return pile.DeckIndexes().value_or(CardIndexes{}); }

std::optional<std::string> WhyColumnIsNotPlayable(CardIndexes column, const FaceUpFlags& flags,
                                                  const std::string& what) {
  // The extra flag is the first, which belongs to no card. This test also keeps the flag reads
  // below within the list.
  if (flags.size() != column.size() + 1) {
    return what + " has no face-up flag for each card";
  }
  // Compares each card with the one beneath it, whose index is one lower; flags are shifted by
  // one, so flags[card] belongs to column[card - 1]. A red 7 on a face-up black 8 passes, a red 6
  // or a black 7 does not. On a face-down card any card may lie, as the deal leaves it. Columns of
  // no card or one card have no pair to compare.
  for (std::size_t card = 1; card < column.size(); ++card) {
    const bool below = flags[card];
    const bool above = flags[card + 1];
    if (below && !above) {
      return what + " has a face-down card on a face-up one";
    }
    const std::uint8_t lower = column[card - 1];
    const std::uint8_t upper = column[card];
    if (below && (ValueOf(upper) != ValueOf(lower) - 1 || IsOfABlackSuit(upper) == IsOfABlackSuit(lower))) {
      return what + " has " + NameOf(upper) + " on " + NameOf(lower);
    }
  }
  return std::nullopt;
}

std::optional<std::string> WhyFoundationIsNotPlayable(CardIndexes foundation, std::int32_t value,
                                                      std::optional<char> suit, const std::string& what) {
  for (std::size_t card = 0; card < foundation.size(); ++card) {
    // The card at position 2 must be a 3 of the first card's suit. An empty foundation skips the
    // loop, so front() is not called on it.
    if (SuitLetterOf(foundation[card]) != SuitLetterOf(foundation.front()) ||
        ValueOf(foundation[card]) != static_cast<int>(card) + 1) {
      return what + " is not built from the ace up in one suit";
    }
  }
  // The anchor's value equals the number of cards: 5 for ace to five, 0 for an empty foundation.
  if (value != static_cast<std::int32_t>(foundation.size())) {
    return what + "'s anchor holds the value " + std::to_string(value) + " for " + std::to_string(foundation.size()) +
           " cards";
  }
  if (suit.has_value() && kSuitLetters.find(*suit) == std::string_view::npos) {
    return what + "'s anchor holds a suit that is none";
  }
  // An anchor without a suit is refused here too when cards lie on it, since an empty optional
  // equals no letter. An empty foundation may carry any of the four suits or none.
  if (!foundation.empty() && suit != SuitLetterOf(foundation.front())) {
    return what + "'s anchor holds another suit than its cards";
  }
  return std::nullopt;
}

std::optional<std::string> WhyStockIsNotPlayable(const Move& snapshot, std::int32_t drawMode, CardTally& onTable) {
  const CardIndexes deck = IndexesOf(snapshot.deckCards);
  const CardIndexes waste = IndexesOf(snapshot.onDisplay);
  const CardIndexes setAside = IndexesOf(snapshot.discardPile);
  // The stock has a tally of its own because in draw three its cards may rightly be in the table's
  // tally already.
  CardTally stock;
  for (const std::uint8_t card : deck) {
    if (!stock.Add(card)) {
      return "the stock holds " + NameOf(card) + " twice";
    }
  }
  if (drawMode == 3 && waste.size() > kGroupSizeOfDrawThree) {
    return "the waste shows more than a draw group";
  }
  for (const std::uint8_t card : waste) {
    if (drawMode == 3 && !stock.Holds(card)) {
      return "the waste's " + NameOf(card) + " has left the stock";
    }
  }
  for (const std::uint8_t card : setAside) {
    // In draw one these cards are compared with the stock alone and stay out of the table's tally;
    // in draw three they are entered and must be new to it.
    if (stock.Holds(card) || (drawMode == 3 && !onTable.Add(card))) {
      return "the cards set aside hold " + NameOf(card) + " twice";
    }
  }
  // Draw one takes a drawn card out of the stock at once; draw three keeps the group on show and
  // the cards played from it until the next recycle.
  for (const std::uint8_t card : deck) {
    if (drawMode == 1 && !onTable.Add(card)) {
      return "the stock's " + NameOf(card) + " is on the table too";
    }
    // Say draw three has a stock list of 24, of which 3 are on show and 2 were played to the
    // columns. The tally then holds 30 column cards and 3 of the waste, and the 19 others added
    // here make 52.
    if (drawMode == 3 && !onTable.Holds(card)) {
      onTable.Add(card);
    }
  }
  // The tally counts different cards, so reaching the deck's size means that none is missing.
  if (onTable.count() != static_cast<std::size_t>(kDeckSize)) {
    return "the table does not hold every card of the deck";
  }
  return std::nullopt;
}

std::optional<std::string> WhyGroupsAreNotPlayable(const Move& snapshot, std::int32_t drawMode) {
  if (auto wrong = WhyNotCards(snapshot.deckTrips.cards(), "a draw group"); wrong.has_value()) {
    return wrong;
  }
  CardIndexes rest = IndexesOf(snapshot.deckTrips.cards());
  CardTally grouped;
  // The sizes cut the flat list of cards into groups in order: 3, 3 and 2 over eight cards take
  // cards 0 to 2, 3 to 5 and 6 to 7.
  for (const std::uint32_t size : snapshot.deckTrips.sizes()) {
    if (size == 0 || size > static_cast<std::uint32_t>(drawMode)) {
      return std::string("a draw group is not of the draw mode's size");
    }
    for (const std::uint8_t card : rest.first(size)) {
      if (!grouped.Add(card)) {
        return "the draw groups hold " + NameOf(card) + " twice";
      }
    }
    rest = rest.subspan(size);
  }
  // The remainder stays below the draw mode, so it is 0 in draw one and at most 2 in draw three.
  // The location may equal the number of groups, one past the last.
  if (snapshot.trips != static_cast<std::int32_t>(snapshot.deckTrips.size()) || snapshot.tripsRemaining < 0 ||
      snapshot.tripsRemaining >= drawMode || snapshot.deckLocation < 0 || snapshot.deckLocation > snapshot.trips) {
    return std::string("the draw groups' counters do not fit the groups");
  }
  // The test for a finite number is needed because NaN compares false with everything and would
  // pass the range test alone.
  if (!std::isfinite(snapshot.zOffset) || std::abs(snapshot.zOffset) > kFarthestPlace) {
    return std::string("the waste's depth is out of the world");
  }
  return std::nullopt;
}

std::optional<std::string> WhySnapshotIsNotPlayable(const Move& snapshot, std::int32_t drawMode) {
  // These piles are read through IndexesOf further down and in WhyStockIsNotPlayable, so their
  // names are checked before anything else.
  for (const CardCodes* pile : {&snapshot.deckCards, &snapshot.onDisplay, &snapshot.discardPile}) {
    if (auto wrong = WhyNotCards(*pile, "a stock pile"); wrong.has_value()) {
      return wrong;
    }
  }
  CardTally onTable;
  for (std::size_t column = 0; column < snapshot.bottoms.size(); ++column) {
    const std::string what = "column " + std::to_string(column);
    if (auto wrong = WhyNotCards(snapshot.bottoms[column], what); wrong.has_value()) {
      return wrong;
    }
    const CardIndexes cards = IndexesOf(snapshot.bottoms[column]);
    if (auto wrong = WhyColumnIsNotPlayable(cards, snapshot.faceUp[column], what); wrong.has_value()) {
      return wrong;
    }
    for (const std::uint8_t card : cards) {
      if (!onTable.Add(card)) {
        return what + " holds " + NameOf(card) + ", which lies elsewhere too";
      }
    }
  }
  // The loop below uses one index for all three lists, so their sizes must agree first.
  if (snapshot.topValues.size() != snapshot.tops.size() || snapshot.topSuits.size() != snapshot.tops.size()) {
    return std::string("the foundation anchors are not four");
  }
  for (std::size_t foundation = 0; foundation < snapshot.tops.size(); ++foundation) {
    const std::string what = "foundation " + std::to_string(foundation);
    if (auto wrong = WhyNotCards(snapshot.tops[foundation], what); wrong.has_value()) {
      return wrong;
    }
    const CardIndexes cards = IndexesOf(snapshot.tops[foundation]);
    if (auto wrong = WhyFoundationIsNotPlayable(cards, snapshot.topValues[foundation], snapshot.topSuits[foundation],
                                                what);
        wrong.has_value()) {
      return wrong;
    }
    for (const std::uint8_t card : cards) {
      if (!onTable.Add(card)) {
        return what + " holds " + NameOf(card) + ", which lies elsewhere too";
      }
    }
  }
  // The waste has to be in the tally before the stock check, which in draw three adds just the
  // stock cards not yet there.
  for (const std::uint8_t card : IndexesOf(snapshot.onDisplay)) {
    if (!onTable.Add(card)) {
      return "the waste holds " + NameOf(card) + ", which lies elsewhere too";
    }
  }
  if (auto wrong = WhyStockIsNotPlayable(snapshot, drawMode, onTable); wrong.has_value()) {
    return wrong;
  }
  // The groups repeat cards that lie elsewhere, so they are checked with a tally of their own.
  return WhyGroupsAreNotPlayable(snapshot, drawMode);
}

// Called once the table has passed its check, so that every pile holds cards of the deck.
std::optional<std::string> WhyPlacesAreWrong(const GameInProgress& game) {
  CardTally onTable;
  const auto addAll = [&onTable](const CardCodes& pile) {
    for (const std::uint8_t card : IndexesOf(pile)) {
      onTable.Add(card);
    }
  };
  for (const CardCodes& column : game.table.bottoms) {
    addAll(column);
  }
  for (const CardCodes& foundation : game.table.tops) {
    addAll(foundation);
  }
  // The stock and the cards set aside are left out: they have no objects, and the keeper writes no
  // places for them.
  addAll(game.table.onDisplay);
  CardTally placed;
  for (const CardPlace& place : game.cardPlaces) {
    const std::optional<int> index = CanonicalIndexOf(place.name);
    // The index is tested before it is used, and the card is entered as placed only if it is on
    // the table. A card without a place is not refused, since moving and held cards are written
    // without one.
    if (!index.has_value() || !onTable.Holds(static_cast<std::uint8_t>(*index)) ||
        !placed.Add(static_cast<std::uint8_t>(*index))) {
      return "the card places name " + place.name + ", which has no single card object on the table";
    }
    for (const float coordinate : {place.position.x, place.position.y, place.position.z}) {
      if (!std::isfinite(coordinate) || std::abs(coordinate) > kFarthestPlace) {
        return "the place of " + place.name + " is out of the world";
      }
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> WhyNotPlayable(const GameInProgress& game) {
  if (game.drawMode != 1 && game.drawMode != 3) {
    return "the draw mode is " + std::to_string(game.drawMode) + ", neither 1 nor 3";
  }
  // Written as a negation so that NaN, for which every comparison is false, is refused as well.
  if (!(game.elapsedSeconds >= 0) || game.elapsedSeconds > kLongestElapsed) {
    return std::string("the clock's time is out of bounds");
  }
  // The table comes before the places, whose check reads its piles without looking at their names
  // again.
  if (auto wrong = WhySnapshotIsNotPlayable(game.table, game.drawMode); wrong.has_value()) {
    return "table: " + *wrong;
  }
  if (auto wrong = WhyPlacesAreWrong(game); wrong.has_value()) {
    return wrong;
  }
  // Each snapshot must fit the draw mode of the game itself, and the message carries its index, as
  // in "history[3]: ...".
  for (std::size_t entry = 0; entry < game.history.size(); ++entry) {
    if (auto wrong = WhySnapshotIsNotPlayable(game.history[entry], game.drawMode); wrong.has_value()) {
      return "history[" + std::to_string(entry) + "]: " + *wrong;
    }
  }
  return std::nullopt;
}

}  // namespace klondike
