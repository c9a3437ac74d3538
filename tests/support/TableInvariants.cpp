#include "tests/support/TableInvariants.h"

#include <algorithm>
#include <map>

#include "cards/CardName.h"
#include "cards/Selectable.h"
#include "moves/CardPlace.h"
#include "platform/Scene.h"
#include "tests/support/TableGame.h"

namespace klondike {
namespace {

struct Place {
  std::string description;
  // Where the card object lies; none for a card without an object.
  std::optional<CardPlace> objectPlace;
};

using Places = std::map<std::string, std::vector<Place>>;

void Note(Places& places, const Pile& pile, const std::string& description, std::optional<CardPlace> objectPlace) {
  for (const std::string& name : pile) {
    places[name].push_back({description, objectPlace});
  }
}

Places PlacesOnTable(const Solitaire& table) {
  Places places;
  for (std::size_t group = static_cast<std::size_t>(std::max(table.deckLocation, 0)); group < table.deckTrips.size();
       ++group) {
    Note(places, table.deckTrips[group], "the stock", std::nullopt);
  }
  Note(places, table.tripsOnDisplay, "the waste", CardPlace{PileKind::Waste, 0});
  if (table.IsDrawThree()) {
    Note(places, table.discardPile, "the set-aside waste", std::nullopt);
  }
  for (int column = 0; column < 7; ++column) {
    Note(places, *table.ColumnPile(column), "column " + std::to_string(column), CardPlace{PileKind::Column, column});
  }
  for (int foundation = 0; foundation < 4; ++foundation) {
    Note(places, *table.FoundationPile(foundation), "foundation " + std::to_string(foundation),
         CardPlace{PileKind::Foundation, foundation});
  }
  return places;
}

}  // namespace

::testing::AssertionResult EveryCardIsInOnePlace(const TableGame& game) {
  const Solitaire& table = game.table();
  const Places places = PlacesOnTable(table);
  for (const std::string& name : GenerateDeck()) {
    const auto found = places.find(name);
    if (found == places.end()) {
      return ::testing::AssertionFailure() << name << " lies nowhere";
    }
    if (found->second.size() != 1) {
      auto failure = ::testing::AssertionFailure() << name << " lies in";
      for (const Place& place : found->second) {
        failure << " " << place.description << ";";
      }
      return failure;
    }
    if (found->second.front().description == "the stock" && std::ranges::find(table.deck, name) == table.deck.end()) {
      return ::testing::AssertionFailure() << name << " is still to be drawn but has left the stock list";
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult EveryTableCardHasOneObject(const TableGame& game) {
  const Places places = PlacesOnTable(game.table());
  std::map<std::string, int> objects;
  for (const platform::GameObject* card : game.engine().scene().FindAllWithTag("Card")) {
    ++objects[card->name()];
    const auto found = places.find(card->name());
    if (found == places.end() || found->second.empty()) {
      return ::testing::AssertionFailure() << "card object " << card->name() << " lies in no pile";
    }
    const Place& place = found->second.front();
    if (!place.objectPlace.has_value()) {
      return ::testing::AssertionFailure() << card->name() << " has an object but lies in " << place.description;
    }
    if (PlaceOf(*card->GetComponent<Selectable>()) != *place.objectPlace) {
      return ::testing::AssertionFailure() << "the record of " << card->name() << " does not say it lies in "
                                           << place.description;
    }
  }
  for (const auto& [name, placesOfCard] : places) {
    const bool onTable = placesOfCard.front().objectPlace.has_value();
    const int count = objects.contains(name) ? objects.at(name) : 0;
    if (count != (onTable ? 1 : 0)) {
      return ::testing::AssertionFailure() << name << " in " << placesOfCard.front().description << " has " << count
                                           << " card objects";
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace klondike
