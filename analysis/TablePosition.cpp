/*
 * Translates table snapshots into solver positions and into words. PositionOfSnapshot fills a
 * position pile by pile and gives up at the first pile that does not fit. DescribeMoveBetween
 * finds the place of each card in both snapshots, keyed by canonical index, and compares them card
 * by card to name what changed. Both read the stock through GroupsStillToDraw, so they agree on
 * which cards are left to draw.
 */
#include "analysis/TablePosition.h"

#include <array>

#include "cards/CardName.h"

namespace klondike {
namespace {

using solver::Card;

// The size is checked before anything is added, so that the row is never filled beyond its
// capacity. A name that is no card leaves the row half filled; the caller then drops the whole
// position.
template <std::size_t Capacity>
bool FillRow(solver::CardRow<Capacity>& row, const Pile& names) {
  if (names.size() > Capacity) {
    return false;
  }
  for (const std::string& name : names) {
    const std::optional<Card> card = solver::CardNamed(name);
    if (!card.has_value()) {
      return false;
    }
    row.push_back(*card);
  }
  return true;
}

// The snapshot's flags start with the anchor's own, then one a card, deepest first.
std::uint8_t FaceDownCount(const FaceUpFlags& flags, std::size_t columnSize) {
  std::size_t faceDown = 0;
  // Flags of anchor, down, down, up, up for four cards give 2: the count stops at the first card
  // that is face up. The size check covers a snapshot with fewer flags than cards.
  while (faceDown < columnSize && faceDown + 1 < flags.size() && !flags[faceDown + 1]) {
    ++faceDown;
  }
  // Three cards all face down give 2, not 3, so that the last one counts as face up; an empty
  // column stays at 0.
  if (faceDown == columnSize && columnSize > 0) {
    --faceDown;
  }
  return static_cast<std::uint8_t>(faceDown);
}

// A foundation holds one suit from its ace up.
bool AddFoundation(solver::Position& position, const Pile& names) {
  for (std::size_t at = 0; at < names.size(); ++at) {
    const std::optional<Card> card = solver::CardNamed(names[at]);
    if (!card.has_value() || solver::ValueOf(*card) != static_cast<int>(at) + 1) {
      return false;
    }
    auto& built = position.foundations[static_cast<std::size_t>(solver::SuitOf(*card))];
    // `built` is the suit's height so far and must equal the height reached in this pile. A 2 of
    // hearts on the ace of clubs fails, since hearts are at 0 where 1 is needed, and so does a
    // second pile of a suit already built.
    if (built != at) {
      return false;
    }
    built = static_cast<std::uint8_t>(at + 1);
  }
  return true;
}

// `deckLocation` is the first group still to draw: with 8 groups and a location of 6, the cards of
// groups 6 and 7 are returned. A negative location, or one past the last group, gives an empty
// pile.
Pile GroupsStillToDraw(const Move& snapshot) {
  const std::vector<Pile> groups = snapshot.deckTrips.Groups();
  Pile stock;
  if (snapshot.deckLocation < 0) {
    return stock;
  }
  for (auto group = static_cast<std::size_t>(snapshot.deckLocation); group < groups.size(); ++group) {
    stock.insert(stock.end(), groups[group].begin(), groups[group].end());
  }
  return stock;
}

enum class PileKind { None, Stock, Waste, Column, Foundation };

// `index` counts from the pile's bottom, and the kind stays None for a card the snapshot does not
// hold.
struct Place {
  PileKind kind = PileKind::None;
  std::size_t pile = 0;
  std::size_t index = 0;
  bool faceUp = true;
};

// Where every card of the snapshot lies; the stock's cards that were drawn or set aside count as
// the waste.
std::array<Place, kDeckSize> PlacesOf(const Move& snapshot) {
  std::array<Place, kDeckSize> places{};
  const auto put = [&places](const Pile& names, PileKind kind, std::size_t pile) {
    for (std::size_t at = 0; at < names.size(); ++at) {
      if (const std::optional<int> index = CanonicalIndexOf(names[at]); index.has_value()) {
        places[static_cast<std::size_t>(*index)] = {kind, pile, at, true};
      }
    }
  };
  put(GroupsStillToDraw(snapshot), PileKind::Stock, 0);
  put(snapshot.discardPile.Names(), PileKind::Waste, 0);
  put(snapshot.onDisplay.Names(), PileKind::Waste, 0);
  for (std::size_t foundation = 0; foundation < snapshot.tops.size(); ++foundation) {
    put(snapshot.tops[foundation].Names(), PileKind::Foundation, foundation);
  }
  for (std::size_t column = 0; column < snapshot.bottoms.size(); ++column) {
    const Pile names = snapshot.bottoms[column].Names();
    put(names, PileKind::Column, column);
    for (std::size_t at = 0; at < names.size(); ++at) {
      if (const std::optional<int> index = CanonicalIndexOf(names[at]); index.has_value()) {
        // The + 1 skips the anchor's flag. This is the flag as stored, without FaceDownCount's
        // allowance for the last card, so that turning that card shows as a change.
        places[static_cast<std::size_t>(*index)].faceUp = snapshot.faceUp[column][at + 1];
      }
    }
  }
  return places;
}

std::string ColumnCardAt(const Move& snapshot, std::size_t column, std::size_t index) {
  return snapshot.bottoms[column].Names()[index];
}

}  // namespace

std::optional<solver::Position> PositionOfSnapshot(const Move& snapshot, int drawMode) {
  solver::Position position;
  // Any mode but 3 is played as draw one.
  position.drawMode = drawMode == 3 ? 3 : 1;
  for (std::size_t column = 0; column < snapshot.bottoms.size(); ++column) {
    const Pile names = snapshot.bottoms[column].Names();
    solver::Column& cards = position.columns[column];
    if (!FillRow(cards.cards, names)) {
      return std::nullopt;
    }
    cards.faceDown = FaceDownCount(snapshot.faceUp[column], names.size());
  }
  for (const CardCodes& foundation : snapshot.tops) {
    if (!AddFoundation(position, foundation.Names())) {
      return std::nullopt;
    }
  }
  if (!FillRow(position.stock, GroupsStillToDraw(snapshot)) || !FillRow(position.waste, snapshot.onDisplay.Names())) {
    return std::nullopt;
  }
  if (position.IsDrawThree() && !FillRow(position.setAside, snapshot.discardPile.Names())) {
    return std::nullopt;
  }
  return position;
}

std::string CardInWords(const std::string& name) {
  static constexpr std::array<const char*, 4> kSuitWords{"clubs", "diamonds", "hearts", "spades"};
  static constexpr std::array<const char*, 13> kValueWords{"ace", "2", "3", "4", "5", "6", "7",
                                                           "8", "9", "10", "jack", "queen", "king"};
  const std::optional<int> index = CanonicalIndexOf(name);
  if (!index.has_value()) {
    return name;
  }
  // Canonical indexes run suit by suit, 13 to a suit: 32 gives suit 2 and value 6, "the 7 of
  // hearts".
  const auto suit = static_cast<std::size_t>(*index / 13);
  const auto value = static_cast<std::size_t>(*index % 13);
  return std::string("the ") + kValueWords[value] + " of " + kSuitWords[suit];
}

// The card that moved is the one nearest its new pile's bottom among those that changed pile: a
// run moved between columns is named by its deepest card.
std::string DescribeMoveBetween(const Move& before, const Move& after) {
  const std::array<Place, kDeckSize> from = PlacesOf(before);
  const std::array<Place, kDeckSize> to = PlacesOf(after);
  std::optional<std::size_t> moved;
  std::optional<std::size_t> turned;
  for (std::size_t code = 0; code < from.size(); ++code) {
    const bool changedPile = from[code].kind != to[code].kind || from[code].pile != to[code].pile;
    const bool landed = to[code].kind == PileKind::Column || to[code].kind == PileKind::Foundation;
    // Cards that went to the waste or back to the stock do not count as landed, so a draw leaves
    // `moved` empty and is named further down.
    if (changedPile && landed && (!moved.has_value() || to[code].index < to[*moved].index)) {
      moved = code;
    }
    if (!changedPile && to[code].kind == PileKind::Column && !from[code].faceUp && to[code].faceUp) {
      turned = code;
    }
  }
  if (moved.has_value()) {
    const Place& landing = to[*moved];
    const std::string card = CardInWords(NameAtCanonicalIndex(static_cast<int>(*moved)));
    if (landing.kind == PileKind::Foundation) {
      return card + " to its foundation";
    }
    if (landing.index > 0) {
      return card + " onto " + CardInWords(ColumnCardAt(after, landing.pile, landing.index - 1));
    }
    return card + " to an empty column";
  }
  if (turned.has_value()) {
    return CardInWords(NameAtCanonicalIndex(static_cast<int>(*turned))) + " turned face up";
  }
  // A draw leaves fewer cards to draw, so a stock that has grown means that the waste went back
  // into it.
  const bool recycled = GroupsStillToDraw(after).size() > GroupsStillToDraw(before).size();
  return recycled ? "the waste turned over" : "a draw from the stock";
}

}  // namespace klondike
