/*
 * Checks that the table's lists, the card records and the card objects tell the same story, and
 * returns an assertion that describes the first mismatch. PlacesOnTable gathers the lists into one
 * table by canonical card index, and the checks compare it with the objects tagged Card in the
 * scene. In a mouse game a moved card leaves its list and enters no other, so there its object and
 * record stand in for the list. The checks only read the game, which lets them run after every
 * frame as well as at the end of a test.
 */
#include "tests/support/TableInvariants.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <unordered_map>

#include "cards/CardName.h"
#include "cards/Selectable.h"
#include "moves/CardPlace.h"
#include "platform/HitTest.h"
#include "platform/Scene.h"
#include "table/CardSpacing.h"
#include "tests/support/TableGame.h"

namespace klondike {
namespace {

// The lists a card name can be found in. SetAside is noted only in draw three, where the discard
// pile holds cards that are not on display.
enum class Where { Stock, Waste, SetAside, Column, Foundation };

struct Place {
  Where where;
  // Column 0 to 6 or foundation 0 to 3; the other places leave it at 0.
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
    // Cards in these two places exist as names alone, so a card object for one of them is reported
    // as a mismatch.
    case Where::Stock:
    case Where::SetAside:
      return std::nullopt;
  }
  return std::nullopt;
}

// The places of each card, by its position in canonical deck order.
struct Places {
  // A card listed twice has two entries here and a lost card has none, so the checks can tell both
  // from the size of its list.
  std::array<std::vector<Place>, kDeckSize> ofCard;
  // Names that are no card of the deck. They have no canonical index and would otherwise go
  // unnoticed.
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
  // Groups before deckLocation have been drawn already, so only the rest count as stock: with four
  // groups and location 1, groups 1 to 3. A negative location is raised to 0 first, because the
  // cast would turn it into a huge index and skip the whole stock.
  for (std::size_t group = static_cast<std::size_t>(std::max(table.deckLocation, 0)); group < table.deckTrips.size();
       ++group) {
    places.Note(table.deckTrips[group], {Where::Stock});
  }
  places.Note(table.tripsOnDisplay, {Where::Waste});
  // In the other draw modes the discard pile can repeat the waste, and noting it too would give
  // each of those cards two places.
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

// Positions are sums of float offsets, so they are compared within this distance rather than for
// equality.
constexpr float kPlaceTolerance = 1e-4F;

bool AreClose(float first, float second) { return std::abs(first - second) <= kPlaceTolerance; }

std::string Describe(platform::Vector3 point) {
  return "(" + std::to_string(point.x) + ", " + std::to_string(point.y) + ", " + std::to_string(point.z) + ")";
}

std::string NameOfParent(const platform::GameObject& card) {
  return card.parent() != nullptr ? card.parent()->name() : std::string("no parent");
}

// Where a card lies on the object under it: x and y from that object, plus the offset, and z
// either exactly so (`exactDepth`) or merely nearer than the object.
::testing::AssertionResult LiesAt(const platform::GameObject& card, platform::Vector3 expected, bool exactDepth,
                                  float under) {
  const platform::Vector3 at = card.position();
  // A smaller z is nearer. When the depth need not be exact, expected.z plays no part in the
  // result and the card only has to be nearer than `under`.
  const bool depthFits = exactDepth ? AreClose(at.z, expected.z) : at.z < under;
  if (AreClose(at.x, expected.x) && AreClose(at.y, expected.y) && depthFits) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << card.name() << " lies at " << Describe(at) << " on " << NameOfParent(card)
                                       << ", not at " << (exactDepth ? "" : "x and y of ") << Describe(expected);
}

// The card objects by name, found in one pass over the scene, for the checks run every frame.
std::unordered_map<std::string, const platform::GameObject*> CardObjectsByName(const TableGame& game) {
  std::unordered_map<std::string, const platform::GameObject*> cards;
  for (const platform::GameObject* card : game.engine().scene().FindAllWithTag("Card")) {
    // emplace keeps the first object of a name and ignores later ones; EveryTableCardHasOneObject
    // is the check that counts duplicates.
    cards.emplace(card->name(), card);
  }
  return cards;
}

::testing::AssertionResult ColumnLiesInPlace(const TableGame& game, int column) {
  const platform::GameObject* anchor = game.table().BottomAnchor(column);
  const Pile& names = game.Column(column);
  const platform::GameObject* previous = nullptr;
  for (std::size_t position = 0; position < names.size(); ++position) {
    const platform::GameObject* card = game.CardObject(names[position]);
    if (card == nullptr || anchor == nullptr) {
      return ::testing::AssertionFailure() << names[position] << " of column " << column << " has no card object";
    }
    // Cards may hang directly on the anchor only as an unbroken run from the start of the column.
    // Once one card hangs on another, each later card has to hang on the card before it.
    const bool onAnchor = card->parent() == anchor && (previous == nullptr || previous->parent() == anchor);
    platform::Vector3 expected;
    if (onAnchor) {
      const auto steps = static_cast<float>(position);
      // Measured from the anchor, the card at position 2 lies two column steps down and three
      // depth steps nearer. Its x and y must match this; its depth is held only to the looser rule
      // below.
      expected = anchor->position() +
                 platform::Vector3{0, -spacing::kColumnStep * steps, -spacing::kNearer * (steps + 1)};
    } else if (previous != nullptr && card->parent() == previous) {
      // A card hung on another is measured from that card, one face-up step down and one depth
      // step nearer, so the chain is right wherever its first card lies.
      expected = previous->position() + platform::Vector3{0, -spacing::kFaceUpStep, -spacing::kNearer};
    } else {
      return ::testing::AssertionFailure() << names[position] << " of column " << column << " hangs under "
                                           << NameOfParent(*card);
    }
    // A reveal moves the cards that lay on the revealed card up into its place and nearer, so a
    // card on the anchor need only lie nearer than the card before it.
    const float under = previous != nullptr ? previous->position().z : anchor->position().z;
    // Only cards hung on another card have to match the depth exactly.
    if (auto placed = LiesAt(*card, expected, !onAnchor, under); !placed) {
      return placed;
    }
    previous = card;
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult FoundationLiesInPlace(const TableGame& game, int foundation) {
  // Starts as the anchor and then becomes each card in turn, so the foundation must be one chain
  // in which every card hangs on the one before it.
  const platform::GameObject* under = game.table().TopAnchor(foundation);
  for (const std::string& name : game.Foundation(foundation)) {
    const platform::GameObject* card = game.CardObject(name);
    if (card == nullptr || under == nullptr) {
      return ::testing::AssertionFailure() << name << " of foundation " << foundation << " has no card object";
    }
    if (card->parent() != under) {
      return ::testing::AssertionFailure() << name << " of foundation " << foundation << " hangs under "
                                           << NameOfParent(*card) << ", not " << under->name();
    }
    // A rebuilt foundation's first card lies deeper in front of its anchor than a played one.
    const bool exactDepth = under->CompareTag("Card");
    // The offset is in depth alone: the cards of a foundation share the x and y of their anchor.
    if (auto placed = LiesAt(*card, under->position() + platform::Vector3{0, 0, -spacing::kNearer}, exactDepth,
                             under->position().z);
        !placed) {
      return placed;
    }
    under = card;
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult WasteLiesInPlace(const TableGame& game) {
  const Solitaire& table = game.table();
  const platform::GameObject* stock = table.Anchor(table.deckButton);
  // The offset along x from the stock. It grows by a fan step after each card in draw three; in
  // the other modes all waste cards share one spot and differ in depth only.
  float shift = spacing::kWasteShift;
  // Infinity lets the first card lie at any depth. From then on each card must be nearer than the
  // one before it, so that the playable last card is in front.
  float nearerThan = std::numeric_limits<float>::infinity();
  for (const std::string& name : table.tripsOnDisplay) {
    const platform::GameObject* card = game.CardObject(name);
    if (card == nullptr || stock == nullptr) {
      return ::testing::AssertionFailure() << name << " of the waste has no card object";
    }
    // Waste cards all hang on the stock object itself, never on one another as in a foundation.
    if (card->parent() != stock) {
      return ::testing::AssertionFailure() << name << " of the waste hangs under " << NameOfParent(*card);
    }
    if (auto placed = LiesAt(*card, stock->position() + platform::Vector3{shift, 0, 0}, false, nearerThan); !placed) {
      return placed;
    }
    nearerThan = card->position().z;
    if (table.IsDrawThree()) {
      shift += spacing::kWasteFanStep;
    }
  }
  return ::testing::AssertionSuccess();
}

// The card lying on `card` that the record says is on a foundation; none when there is none.
const platform::GameObject* NextFoundationCard(const platform::GameObject& card) {
  // Takes the first child that fits and does not look for a second; NoCardHoldsTwoCards is the
  // check that finds a card with two cards on it.
  for (const platform::GameObject* child : card.children()) {
    if (child->CompareTag("Card") && child->GetComponent<Selectable>()->top) {
      return child;
    }
  }
  return nullptr;
}

// The mouse handler lists no foundation cards, so a foundation is the chain of cards on its
// anchor whose records say they lie on it.
::testing::AssertionResult EveryMouseFoundationBuildsUpFromItsAce(const TableGame& game) {
  for (int foundation = 0; foundation < 4; ++foundation) {
    const Selectable& anchor = game.FoundationAnchor(foundation);
    const platform::GameObject* top = nullptr;
    std::int32_t height = 0;
    for (const platform::GameObject* card = NextFoundationCard(*game.table().TopAnchor(foundation)); card != nullptr;
         card = NextFoundationCard(*card)) {
      const Selectable& record = *card->GetComponent<Selectable>();
      ++height;
      // Height is counted from 1, so the first card must have value 1, the next value 2, and so
      // on. Each suit is compared with the card below, which carries the first card's suit up the
      // whole chain.
      if (record.value != height || (top != nullptr && record.suit != top->GetComponent<Selectable>()->suit)) {
        return ::testing::AssertionFailure() << "foundation " << foundation << " holds " << card->name()
                                             << " as its card number " << height;
      }
      top = card;
    }
    // The anchor's record has to repeat the height and suit of the chain found. Without cards its
    // value must be 0, and its suit is not checked.
    if (anchor.value != height || (top != nullptr && anchor.suit != top->GetComponent<Selectable>()->suit)) {
      return ::testing::AssertionFailure() << "the anchor of foundation " << foundation << " says "
                                           << anchor.suit.value_or("no suit") << ", " << anchor.value << " over "
                                           << (top != nullptr ? top->name() : std::string("no card"));
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace

::testing::AssertionResult NoCardHoldsTwoCards(const TableGame& game) {
  for (const platform::GameObject* card : game.engine().scene().FindAllWithTag("Card")) {
    const auto held = std::count_if(card->children().begin(), card->children().end(), [](const auto* child) {
      // A child marked for destruction may still be listed under its parent, but it is on its way
      // out and does not count.
      return child->CompareTag("Card") && !child->IsMarkedForDestruction();
    });
    if (held > 1) {
      return ::testing::AssertionFailure() << held << " cards lie on " << card->name();
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult EveryCardIsInOnePlace(const TableGame& game) {
  const Solitaire& table = game.table();
  const Places places = PlacesOnTable(table);
  // Looked at first, because the loop below goes through the real deck and would never meet an
  // unknown name.
  if (!places.strangers.empty()) {
    return ::testing::AssertionFailure() << "a pile holds " << places.strangers.front() << ", which is no card";
  }
  const std::vector<std::string> deck = GenerateDeck();
  // The same index serves the generated deck and the places, which relies on both following the
  // canonical order.
  for (std::size_t index = 0; index < deck.size(); ++index) {
    const std::vector<Place>& found = places.ofCard[index];
    // The mouse handler takes a moved card's name out of its pile and puts it in none: the card
    // lies where its object does.
    if (found.empty() && !(game.IsMouseGame() && game.CardObject(deck[index]) != nullptr)) {
      return ::testing::AssertionFailure() << deck[index] << " lies nowhere";
    }
    // Only a card moved by the mouse gets this far without a place. Its object exists, so there is
    // no list left to check.
    if (found.empty()) {
      continue;
    }
    if (found.size() != 1) {
      auto failure = ::testing::AssertionFailure() << deck[index] << " lies in";
      for (const Place& place : found) {
        failure << " " << Describe(place) << ";";
      }
      return failure;
    }
    // The table holds the stock both in draw groups and in the flat list `deck`. A card still to
    // be drawn has to be in both.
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
    // A card the mouse has moved is in no list, so only its object can be judged: there must be
    // just one, and its record must no longer say it is in the deck pile.
    if (index.has_value() && game.IsMouseGame() && places.ofCard[static_cast<std::size_t>(*index)].empty()) {
      if (++objects[static_cast<std::size_t>(*index)] > 1 || card->GetComponent<Selectable>()->inDeckPile) {
        return ::testing::AssertionFailure() << "card object " << card->name()
                                             << " moved by the mouse is twice on the table or still on the waste";
      }
      continue;
    }
    if (!index.has_value() || places.ofCard[static_cast<std::size_t>(*index)].empty()) {
      return ::testing::AssertionFailure() << "card object " << card->name() << " lies in no pile";
    }
    ++objects[static_cast<std::size_t>(*index)];
    // Only the first place is compared with the record; a card listed in several places is
    // reported by EveryCardIsInOnePlace.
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
  // The loop above starts from the objects and cannot notice a missing one, so this one starts
  // from the lists. A card in the waste, a column or a foundation needs exactly one object, and a
  // card in the stock or set aside needs none.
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

::testing::AssertionResult EveryFoundationBuildsUpFromItsAce(const TableGame& game) {
  if (game.IsMouseGame()) {
    return EveryMouseFoundationBuildsUpFromItsAce(game);
  }
  for (int foundation = 0; foundation < 4; ++foundation) {
    const Pile& names = game.Foundation(foundation);
    for (std::size_t position = 0; position < names.size(); ++position) {
      // The first card sets the suit and the position sets the value, starting at the ace. A
      // foundation that begins with a three therefore fails at position 0, and a card of another
      // suit fails wherever it lies.
      const std::string expected = CardNameOf(names.front().substr(0, 1), static_cast<int>(position) + kAce);
      if (names[position] != expected) {
        return ::testing::AssertionFailure() << "foundation " << foundation << " holds " << names[position]
                                             << " where " << expected << " belongs";
      }
    }
    const Selectable& anchor = game.FoundationAnchor(foundation);
    const auto height = static_cast<std::int32_t>(names.size());
    // An empty foundation has no suit to compare, so only the anchor's value is checked and must
    // be 0.
    if (anchor.value != height || (!names.empty() && anchor.suit != names.back().substr(0, 1))) {
      return ::testing::AssertionFailure() << "the anchor of foundation " << foundation << " says "
                                           << anchor.suit.value_or("no suit") << ", " << anchor.value << " over "
                                           << (names.empty() ? std::string("no card") : names.back());
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult EveryColumnBuildsDownInAlternatingColours(const TableGame& game) {
  // Built once for all seven columns, which spares a search of the scene for every card.
  const auto cards = CardObjectsByName(game);
  for (int column = 0; column < 7; ++column) {
    const platform::GameObject* above = nullptr;
    for (const std::string& name : game.Column(column)) {
      const auto found = cards.find(name);
      const platform::GameObject* card = found != cards.end() ? found->second : nullptr;
      if (card == nullptr) {
        return ::testing::AssertionFailure() << name << " of column " << column << " has no card object";
      }
      const Selectable& record = card->RequireComponent<Selectable>();
      // The rule binds only a card that lies on a face-up one; on a face-down card anything may
      // lie. On a face-up red seven only a face-up black six passes, so no face-down card can
      // follow a face-up one in a column.
      if (above != nullptr && above->RequireComponent<Selectable>().faceUp) {
        const Selectable& under = above->RequireComponent<Selectable>();
        if (!record.faceUp || record.value != under.value - 1 || !AreAlternatingColours(record.suit, under.suit)) {
          return ::testing::AssertionFailure() << (record.faceUp ? "" : "face-down ") << name << " lies on "
                                               << above->name() << " in column " << column;
        }
      }
      above = card;
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult EveryCardLiesWhereItsPileLaysIt(const TableGame& game) {
  for (int column = 0; column < 7; ++column) {
    if (auto placed = ColumnLiesInPlace(game, column); !placed) {
      return placed;
    }
  }
  for (int foundation = 0; foundation < 4; ++foundation) {
    if (auto placed = FoundationLiesInPlace(game, foundation); !placed) {
      return placed;
    }
  }
  // The waste comes last, so its result is the answer once all columns and foundations have
  // passed.
  return WasteLiesInPlace(game);
}

::testing::AssertionResult EveryPileShowsItsLastCard(const TableGame& game) {
  // Stock and set-aside cards have no objects that could show, so only the waste, the columns and
  // the foundations are looked at.
  std::vector<const Pile*> piles{&game.table().tripsOnDisplay};
  for (int column = 0; column < 7; ++column) {
    piles.push_back(&game.Column(column));
  }
  for (int foundation = 0; foundation < 4; ++foundation) {
    piles.push_back(&game.Foundation(foundation));
  }
  for (const Pile* pile : piles) {
    if (pile->empty()) {
      continue;
    }
    const platform::GameObject* card = game.CardObject(pile->back());
    if (card == nullptr) {
      return ::testing::AssertionFailure() << pile->back() << " has no card object";
    }
    // Asks the hit test what is found at the last card's own position. If another object covers
    // the card there, that object comes back and the check fails, even when the lists are in
    // order.
    const platform::GameObject* shown = platform::OverlapPoint(game.engine().scene(), card->position());
    if (shown != card) {
      return ::testing::AssertionFailure() << (shown != nullptr ? shown->name() : std::string("nothing"))
                                           << " shows where " << card->name() << " lies";
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace klondike
