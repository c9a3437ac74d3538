#include "results/PlayableGame.h"

#include <bitset>
#include <cmath>
#include <string_view>

#include "cards/CardName.h"

namespace klondike {
namespace {

// No card of the table lies this far from the middle of the world.
constexpr double kFarthestPlace = 1000;
// A clock that has run for over thirty years belongs to no game.
constexpr double kLongestElapsed = 1e9;
constexpr std::size_t kGroupSizeOfDrawThree = 3;

// The cards already met, each by its place in canonical deck order.
class CardTally {
 public:
  // False when the card was met before.
  bool Add(const std::string& name) {
    const std::size_t index = static_cast<std::size_t>(CanonicalIndexOf(name).value_or(0));
    if (seen_.test(index)) {
      return false;
    }
    seen_.set(index);
    return true;
  }
  [[nodiscard]] bool Holds(const std::string& name) const {
    return seen_.test(static_cast<std::size_t>(CanonicalIndexOf(name).value_or(0)));
  }
  [[nodiscard]] std::size_t count() const { return seen_.count(); }

 private:
  std::bitset<kDeckSize> seen_;
};

std::optional<std::string> WhyNotCards(const Pile& pile, const std::string& what) {
  for (const std::string& name : pile) {
    if (!CanonicalIndexOf(name).has_value()) {
      return what + " holds " + name + ", which is no card";
    }
  }
  return std::nullopt;
}

std::optional<std::string> WhyColumnIsNotPlayable(const Pile& column, const FaceUpFlags& flags,
                                                  const std::string& what) {
  if (flags.size() != column.size() + 1) {
    return what + " has no face-up flag for each card";
  }
  for (std::size_t card = 1; card < column.size(); ++card) {
    const bool below = flags[card];
    const bool above = flags[card + 1];
    if (below && !above) {
      return what + " has a face-down card on a face-up one";
    }
    const auto lower = ValueOfText(column[card - 1].substr(1));
    const auto upper = ValueOfText(column[card].substr(1));
    if (below && (upper.value_or(0) != lower.value_or(0) - 1 ||
                  !AreAlternatingColours(column[card - 1].substr(0, 1), column[card].substr(0, 1)))) {
      return what + " has " + column[card] + " on " + column[card - 1];
    }
  }
  return std::nullopt;
}

std::optional<std::string> WhyFoundationIsNotPlayable(const Pile& foundation, std::int32_t value,
                                                      std::optional<char> suit, const std::string& what) {
  for (std::size_t card = 0; card < foundation.size(); ++card) {
    if (foundation[card] != CardNameOf(foundation.front().substr(0, 1), static_cast<int>(card) + 1)) {
      return what + " is not built from the ace up in one suit";
    }
  }
  if (value != static_cast<std::int32_t>(foundation.size())) {
    return what + "'s anchor holds the value " + std::to_string(value) + " for " + std::to_string(foundation.size()) +
           " cards";
  }
  if (suit.has_value() && std::string_view("CDHS").find(*suit) == std::string_view::npos) {
    return what + "'s anchor holds a suit that is none";
  }
  if (!foundation.empty() && suit != foundation.front().front()) {
    return what + "'s anchor holds another suit than its cards";
  }
  return std::nullopt;
}

std::optional<std::string> WhyStockIsNotPlayable(const Move& snapshot, std::int32_t drawMode, CardTally& onTable) {
  const Pile deck = snapshot.deckCards;
  const Pile waste = snapshot.onDisplay;
  const Pile setAside = snapshot.discardPile;
  CardTally stock;
  for (const std::string& name : deck) {
    if (!stock.Add(name)) {
      return "the stock holds " + name + " twice";
    }
  }
  if (drawMode == 3 && waste.size() > kGroupSizeOfDrawThree) {
    return "the waste shows more than a draw group";
  }
  for (const std::string& name : waste) {
    if (drawMode == 3 && !stock.Holds(name)) {
      return "the waste's " + name + " has left the stock";
    }
  }
  for (const std::string& name : setAside) {
    if (stock.Holds(name) || (drawMode == 3 && !onTable.Add(name))) {
      return "the cards set aside hold " + name + " twice";
    }
  }
  // Draw one takes a drawn card out of the stock at once; draw three keeps the group on show and
  // the cards played from it until the next recycle.
  for (const std::string& name : deck) {
    if (drawMode == 1 && !onTable.Add(name)) {
      return "the stock's " + name + " is on the table too";
    }
    if (drawMode == 3 && !onTable.Holds(name)) {
      onTable.Add(name);
    }
  }
  if (onTable.count() != static_cast<std::size_t>(kDeckSize)) {
    return "the table does not hold every card of the deck";
  }
  return std::nullopt;
}

std::optional<std::string> WhyGroupsAreNotPlayable(const Move& snapshot, std::int32_t drawMode) {
  const std::vector<Pile> groups = snapshot.deckTrips.Groups();
  CardTally grouped;
  for (const Pile& group : groups) {
    if (group.empty() || group.size() > static_cast<std::size_t>(drawMode)) {
      return std::string("a draw group is not of the draw mode's size");
    }
    if (auto wrong = WhyNotCards(group, "a draw group"); wrong.has_value()) {
      return wrong;
    }
    for (const std::string& name : group) {
      if (!grouped.Add(name)) {
        return "the draw groups hold " + name + " twice";
      }
    }
  }
  if (snapshot.trips != static_cast<std::int32_t>(groups.size()) || snapshot.tripsRemaining < 0 ||
      snapshot.tripsRemaining >= drawMode || snapshot.deckLocation < 0 || snapshot.deckLocation > snapshot.trips) {
    return std::string("the draw groups' counters do not fit the groups");
  }
  if (!std::isfinite(snapshot.zOffset) || std::abs(snapshot.zOffset) > kFarthestPlace) {
    return std::string("the waste's depth is out of the world");
  }
  return std::nullopt;
}

std::optional<std::string> WhySnapshotIsNotPlayable(const Move& snapshot, std::int32_t drawMode) {
  for (const CardCodes* pile : {&snapshot.deckCards, &snapshot.onDisplay, &snapshot.discardPile}) {
    if (auto wrong = WhyNotCards(*pile, "a stock pile"); wrong.has_value()) {
      return wrong;
    }
  }
  CardTally onTable;
  for (std::size_t column = 0; column < snapshot.bottoms.size(); ++column) {
    const Pile names = snapshot.bottoms[column];
    const std::string what = "column " + std::to_string(column);
    if (auto wrong = WhyNotCards(names, what); wrong.has_value()) {
      return wrong;
    }
    if (auto wrong = WhyColumnIsNotPlayable(names, snapshot.faceUp[column], what); wrong.has_value()) {
      return wrong;
    }
    for (const std::string& name : names) {
      if (!onTable.Add(name)) {
        return what + " holds " + name + ", which lies elsewhere too";
      }
    }
  }
  if (snapshot.topValues.size() != snapshot.tops.size() || snapshot.topSuits.size() != snapshot.tops.size()) {
    return std::string("the foundation anchors are not four");
  }
  for (std::size_t foundation = 0; foundation < snapshot.tops.size(); ++foundation) {
    const Pile names = snapshot.tops[foundation];
    const std::string what = "foundation " + std::to_string(foundation);
    if (auto wrong = WhyNotCards(names, what); wrong.has_value()) {
      return wrong;
    }
    if (auto wrong = WhyFoundationIsNotPlayable(names, snapshot.topValues[foundation], snapshot.topSuits[foundation],
                                                what);
        wrong.has_value()) {
      return wrong;
    }
    for (const std::string& name : names) {
      if (!onTable.Add(name)) {
        return what + " holds " + name + ", which lies elsewhere too";
      }
    }
  }
  for (const std::string& name : Pile(snapshot.onDisplay)) {
    if (!onTable.Add(name)) {
      return "the waste holds " + name + ", which lies elsewhere too";
    }
  }
  if (auto wrong = WhyStockIsNotPlayable(snapshot, drawMode, onTable); wrong.has_value()) {
    return wrong;
  }
  return WhyGroupsAreNotPlayable(snapshot, drawMode);
}

std::optional<std::string> WhyPlacesAreWrong(const GameInProgress& game) {
  CardTally onTable;
  for (const CardCodes& column : game.table.bottoms) {
    for (const std::string& name : Pile(column)) {
      onTable.Add(name);
    }
  }
  for (const CardCodes& foundation : game.table.tops) {
    for (const std::string& name : Pile(foundation)) {
      onTable.Add(name);
    }
  }
  for (const std::string& name : Pile(game.table.onDisplay)) {
    onTable.Add(name);
  }
  CardTally placed;
  for (const CardPlace& place : game.cardPlaces) {
    if (!CanonicalIndexOf(place.name).has_value() || !onTable.Holds(place.name) || !placed.Add(place.name)) {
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
  if (!(game.elapsedSeconds >= 0) || game.elapsedSeconds > kLongestElapsed) {
    return std::string("the clock's time is out of bounds");
  }
  if (auto wrong = WhySnapshotIsNotPlayable(game.table, game.drawMode); wrong.has_value()) {
    return "table: " + *wrong;
  }
  if (auto wrong = WhyPlacesAreWrong(game); wrong.has_value()) {
    return wrong;
  }
  for (std::size_t entry = 0; entry < game.history.size(); ++entry) {
    if (auto wrong = WhySnapshotIsNotPlayable(game.history[entry], game.drawMode); wrong.has_value()) {
      return "history[" + std::to_string(entry) + "]: " + *wrong;
    }
  }
  return std::nullopt;
}

}  // namespace klondike
