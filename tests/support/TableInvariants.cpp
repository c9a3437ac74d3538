#include "tests/support/TableInvariants.h"

#include <algorithm>
#include <array>
#include <optional>

#include "cards/CardName.h"
#include "cards/Selectable.h"
#include "moves/CardPlace.h"
#include "platform/Scene.h"
#include "tests/support/TableGame.h"

namespace klondike {
namespace {

enum class Where { Stock, Waste, SetAside, Column, Foundation };

struct Place {
  Where where;
  int index = 0;
};

std::string Describe(Place place) {
  switch (place.where) {
    case Where::Stock:
      return "the stock";
    case Where::Waste:
      return "the waste";
    case Where::SetAside:
      return "the set-aside waste";
    case Where::Column:
      return "column " + std::to_string(place.index);
    case Where::Foundation:
      return "foundation " + std::to_string(place.index);
  }
  return "nowhere";
}

// Where the card object of a card in this place lies; none for a place without card objects.
std::optional<CardPlace> ObjectPlaceOf(Place place) {
  switch (place.where) {
    case Where::Waste:
      return CardPlace{PileKind::Waste, 0};
    case Where::Column:
      return CardPlace{PileKind::Column, place.index};
    case Where::Foundation:
      return CardPlace{PileKind::Foundation, place.index};
    case Where::Stock:
    case Where::SetAside:
      return std::nullopt;
  }
  return std::nullopt;
}

// The places of each card, by its position in canonical deck order.
struct Places {
  std::array<std::vector<Place>, kDeckSize> ofCard;
  std::vector<std::string> strangers;

  void Note(const Pile& pile, Place place) {
    for (const std::string& name : pile) {
      if (const std::optional<int> index = CanonicalIndexOf(name); index.has_value()) {
        ofCard[static_cast<std::size_t>(*index)].push_back(place);
      } else {
        strangers.push_back(name);
      }
    }
  }
};

Places PlacesOnTable(const Solitaire& table) {
  Places places;
  for (std::size_t group = static_cast<std::size_t>(std::max(table.deckLocation, 0)); group < table.deckTrips.size();
       ++group) {
    places.Note(table.deckTrips[group], {Where::Stock});
  }
  places.Note(table.tripsOnDisplay, {Where::Waste});
  if (table.IsDrawThree()) {
    places.Note(table.discardPile, {Where::SetAside});
  }
  for (int column = 0; column < 7; ++column) {
    places.Note(*table.ColumnPile(column), {Where::Column, column});
  }
  for (int foundation = 0; foundation < 4; ++foundation) {
    places.Note(*table.FoundationPile(foundation), {Where::Foundation, foundation});
  }
  return places;
}

}  // namespace

::testing::AssertionResult EveryCardIsInOnePlace(const TableGame& game) {
  const Solitaire& table = game.table();
  const Places places = PlacesOnTable(table);
  if (!places.strangers.empty()) {
    return ::testing::AssertionFailure() << "a pile holds " << places.strangers.front() << ", which is no card";
  }
  const std::vector<std::string> deck = GenerateDeck();
  for (std::size_t index = 0; index < deck.size(); ++index) {
    const std::vector<Place>& found = places.ofCard[index];
    if (found.empty()) {
      return ::testing::AssertionFailure() << deck[index] << " lies nowhere";
    }
    if (found.size() != 1) {
      auto failure = ::testing::AssertionFailure() << deck[index] << " lies in";
      for (const Place& place : found) {
        failure << " " << Describe(place) << ";";
      }
      return failure;
    }
    if (found.front().where == Where::Stock && std::ranges::find(table.deck, deck[index]) == table.deck.end()) {
      return ::testing::AssertionFailure() << deck[index] << " is still to be drawn but has left the stock list";
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult EveryTableCardHasOneObject(const TableGame& game) {
  const Places places = PlacesOnTable(game.table());
  std::array<int, kDeckSize> objects{};
  for (const platform::GameObject* card : game.engine().scene().FindAllWithTag("Card")) {
    const std::optional<int> index = CanonicalIndexOf(card->name());
    if (!index.has_value() || places.ofCard[static_cast<std::size_t>(*index)].empty()) {
      return ::testing::AssertionFailure() << "card object " << card->name() << " lies in no pile";
    }
    ++objects[static_cast<std::size_t>(*index)];
    const Place place = places.ofCard[static_cast<std::size_t>(*index)].front();
    const std::optional<CardPlace> objectPlace = ObjectPlaceOf(place);
    if (!objectPlace.has_value()) {
      return ::testing::AssertionFailure() << card->name() << " has an object but lies in " << Describe(place);
    }
    if (PlaceOf(*card->GetComponent<Selectable>()) != *objectPlace) {
      return ::testing::AssertionFailure() << "the record of " << card->name() << " does not say it lies in "
                                           << Describe(place);
    }
  }
  const std::vector<std::string> deck = GenerateDeck();
  for (std::size_t index = 0; index < deck.size(); ++index) {
    if (places.ofCard[index].empty()) {
      continue;
    }
    const Place place = places.ofCard[index].front();
    const int expected = ObjectPlaceOf(place).has_value() ? 1 : 0;
    if (objects[index] != expected) {
      return ::testing::AssertionFailure() << deck[index] << " in " << Describe(place) << " has " << objects[index]
                                           << " card objects";
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace klondike
