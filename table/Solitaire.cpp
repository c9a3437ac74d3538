/*
 * Deals a new game and runs the stock, keeping the piles as lists of names and laying out card
 * objects to match. A deal moves the order into the deck, shares 28 names out to the columns at
 * once, and leaves a task to create their objects over the following frames. The rest of the deck
 * is cut into draw groups, which has to come after the columns have taken their cards. Each draw
 * shows the group at `deckLocation`; past the last group the waste becomes the deck again and is
 * cut anew.
 */
#include "table/Solitaire.h"

#include <algorithm>

#include "cards/Selectable.h"
#include "cards/UpdateSprite.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/Slide.h"
#include "results/GameFile.h"
#include "results/SaveSystem.h"
#include "table/CardSpacing.h"
#include "table/Shuffle.h"

namespace klondike {
namespace {

constexpr float kSlideSpeed = 25.0F;
// Seconds waited before each column card is laid out, so the 28 cards of a full deal take at least
// 0.28 seconds.
constexpr double kDealWait = 0.01;

}  // namespace

void RemoveFirst(Pile& pile, const std::string& name) {
  if (const auto found = std::find(pile.begin(), pile.end(), name); found != pile.end()) {
    pile.erase(found);
  }
}

// The pile pointers are set before any deal, because SolitaireSort fills the columns through them.
// When deals are screened nothing is dealt here: the columns stay as they are until a later call
// brings an order.
void Solitaire::Start() {
  SaveSystem::SavePlayer(engine());
  audioSource = gameObject().GetComponent<platform::AudioSource>();
  bottoms = {&bottom0, &bottom1, &bottom2, &bottom3, &bottom4, &bottom5, &bottom6};
  tops = {&top0, &top1, &top2, &top3};
  if (!DealsAreScreened()) {
    PlayCards();
  }
}

bool Solitaire::DealsAreScreened() const {
  return GameFile::settings.winnableDealsOnly && !fixedDealOrder.has_value();
}

void Solitaire::PlayCards() {
  Pile order = GenerateDeck();
  // The shuffle runs even when a fixed order replaces its result, so each call takes one generator
  // from the engine's source either way.
  Shuffle(order);
  if (fixedDealOrder.has_value()) {
    order = *fixedDealOrder;
  }
  PlayCardsInOrder(std::move(order));
}

void Solitaire::PlayCardsInOrder(Pile order) {
  ShowDeckImage(true);
  if (audioSource != nullptr) {
    audioSource->clip = shuffle;
    audioSource->Play();
  }
  // SolitaireSort appends to the columns, so names left from an earlier deal would stay under the
  // new ones.
  for (Pile* column : bottoms) {
    column->clear();
  }
  deck = std::move(order);
  // The sort takes the column cards off the deck before the cut below; from a full deck that
  // leaves 24 cards, which make 8 groups in draw three or 24 in draw one.
  SolitaireSort();
  deal_ = StartTask(SolitaireDeal());
  SortDeckIntoTrips();
}

// Takes a new generator for each shuffle. FirstDealOrder goes through the same steps with a source
// of its own, which is how it can foretell a seeded run's first deal.
template <class Element>
void Solitaire::Shuffle(std::vector<Element>& list) {
  platform::RandomGenerator generator = engine().random().NewGenerator();
  ShuffleWith(list, generator);
}

// Deals row by row from the back of the deck: the first pass gives a card to columns 0 to 6, the
// next to columns 1 to 6, and so on, so column 0 ends with one card and column 6 with seven. A
// deck that runs out early leaves the remaining places unfilled.
void Solitaire::SolitaireSort() {
  for (std::size_t pass = 0; pass < bottoms.size(); ++pass) {
    for (std::size_t column = pass; column < bottoms.size() && !deck.empty(); ++column) {
      bottoms[column]->push_back(deck.back());
      deck.pop_back();
    }
  }
}

// The dealt names are kept in the task's own list, apart from the stock draws' `discardPile`,
// so that a draw made while the deal runs loses no card.
platform::Task Solitaire::SolitaireDeal() {
  Pile dealt;
  for (int column = 0; column < static_cast<int>(bottoms.size()); ++column) {
    float drop = 0;
    float nearer = spacing::kNearer;
    // A copy, because the column's own list may change while the task waits between cards.
    const Pile names = *bottoms[static_cast<std::size_t>(column)];
    for (const std::string& name : names) {
      co_await platform::Seconds(kDealWait);
      // Looked up again after every wait, since the anchor may have gone in the meantime; the deal
      // then ends.
      platform::GameObject* anchor = BottomAnchor(column);
      if (anchor == nullptr) {
        co_return;
      }
      const platform::Vector3 at = anchor->position();
      platform::GameObject& card = CreateCardObject(name, {at.x, at.y - drop, at.z - nearer}, *anchor);
      auto& record = card.RequireComponent<Selectable>();
      record.row = column;
      // Read from the live list, not the copy: only the name that is the column's front card at
      // this moment is turned face up.
      const Pile& current = *bottoms[static_cast<std::size_t>(column)];
      if (!current.empty() && current.back() == name) {
        record.faceUp = true;
      }
      // The offsets grow with each card, so the third card of a column lies 0.66 below its anchor
      // and 0.09 nearer the viewer.
      drop += spacing::kColumnStep;
      nearer += spacing::kNearer;
      dealt.push_back(name);
    }
  }
  for (const std::string& name : dealt) {
    RemoveFirst(deck, name);
  }
}

// Cuts the deck into groups from its front and starts again at the first group. With 23 cards in
// draw three there are 7 full groups and 2 cards over; those form a shorter last group, so
// `trips_` becomes 8 while `tripsRemaining_` stays 2.
void Solitaire::SortDeckIntoTrips() {
  const std::int32_t groupSize = IsDrawThree() ? 3 : 1;
  const auto count = static_cast<std::int32_t>(deck.size());
  trips_ = count / groupSize;
  tripsRemaining_ = count % groupSize;
  deckTrips.clear();
  for (std::int32_t group = 0; group < trips_; ++group) {
    const auto first = deck.begin() + group * groupSize;
    deckTrips.emplace_back(first, first + groupSize);
  }
  if (tripsRemaining_ != 0) {
    deckTrips.emplace_back(deck.end() - tripsRemaining_, deck.end());
    ++trips_;
  }
  deckLocation = 0;
}

// One tap on the stock either draws a group or recycles the waste, never both. With 8 groups, taps
// one to eight draw and the ninth only restacks, so the first group comes up again on the tenth.
void Solitaire::DealFromDeck() {
  if (IsDrawThree()) {
    SetAsideWasteOnDisplay();
  }
  // In draw one the card about to be drawn is still in the deck here, so a size of one means this
  // tap takes the last card.
  if (deck.size() <= 1) {
    ShowDeckImage(false);
  }
  // A location that names no group (only a damaged snapshot could bring one) recycles too.
  if (deckLocation >= trips_ || deckLocation < 0 || deckLocation >= static_cast<std::int32_t>(deckTrips.size())) {
    RestackTopDeck();
    return;
  }
  // Draw one keeps adding to `tripsOnDisplay`, which serves as its whole waste and is what a
  // recycle reads.
  if (IsDrawThree()) {
    tripsOnDisplay.clear();
  }
  DrawGroup(deckTrips[static_cast<std::size_t>(deckLocation)]);
  ++deckLocation;
}

// Moves the names of the cards shown beside the stock from the deck to `discardPile`. In draw
// three this is the step that takes drawn cards out of the deck.
void Solitaire::SetAsideWasteOnDisplay() {
  platform::GameObject* stock = Anchor(deckButton);
  if (stock == nullptr) {
    return;
  }
  const std::vector<platform::GameObject*> children = stock->children();
  for (platform::GameObject* child : children) {
    // An object marked for destruction can still be listed under the stock; passing over it keeps
    // its name from being set aside twice.
    if (child->CompareTag("Card") && !child->IsMarkedForDestruction()) {
      RemoveFirst(deck, child->name());
      discardPile.push_back(child->name());
      scene().Destroy(*child);
    }
  }
}

void Solitaire::DrawGroup(const Pile& group) {
  platform::GameObject* stock = Anchor(deckButton);
  if (stock == nullptr) {
    return;
  }
  // Each card starts at the stock and slides right; a group of three comes to rest 2.5, 3.0 and
  // 3.5 units from it.
  float shift = spacing::kWasteShift;
  for (const std::string& name : group) {
    const platform::Vector3 at = stock->position();
    platform::GameObject& card = scene().Instantiate(*cardTemplate, {at.x, at.y, at.z + zOffset}, stock);
    const platform::Vector3 created = card.position();
    StartMotion(card, moveCard(card.id(), {created.x + shift, created.y, created.z}));
    auto& record = card.RequireComponent<Selectable>();
    record.faceUp = true;
    if (auto* view = card.GetComponent<UpdateSprite>(); view != nullptr) {
      view->UpdateFace();
    }
    // The depth carries on from one draw to the next, so later waste cards lie in front of earlier
    // ones until a recycle resets it.
    zOffset -= spacing::kWasteDepthStep;
    card.SetName(name);
    // In draw one the name leaves the deck at once, while in draw three it stays until the next
    // tap sets it aside. `deckTrips` is not touched in either case, so `deckLocation` keeps its
    // meaning.
    if (!IsDrawThree()) {
      discardPile.push_back(name);
      RemoveFirst(deck, name);
    }
    tripsOnDisplay.push_back(name);
    record.inDeckPile = true;
    shift += spacing::kWasteFanStep;
  }
}

void Solitaire::RestackTopDeck() {
  zOffset = spacing::kFirstWasteDepth;
  deck.clear();
  // This is a reference to a member list, so the names must be copied into the deck before both
  // lists are cleared below. They go in oldest first, which keeps the draw order for the next
  // round.
  const Pile& waste = IsDrawThree() ? discardPile : tripsOnDisplay;
  deck.insert(deck.end(), waste.begin(), waste.end());
  DestroyWasteCardObjects();
  discardPile.clear();
  tripsOnDisplay.clear();
  SortDeckIntoTrips();
  if (deck.size() >= 2) {
    ShowDeckImage(true);
  }
}

void Solitaire::DestroyWasteCardObjects() const {
  platform::GameObject* stock = Anchor(deckButton);
  if (stock == nullptr) {
    return;
  }
  for (platform::GameObject* child : stock->children()) {
    if (child->CompareTag("Card")) {
      scene().Destroy(*child);
    }
  }
}

platform::Task Solitaire::moveCard(platform::ObjectId from, platform::Vector3 to) {
  return platform::Slide(scene(), from, {platform::kNoObject, to}, kSlideSpeed);
}

void Solitaire::ShowDiscardPile() {
  platform::GameObject* anchor = Anchor(discardPilePos);
  if (anchor == nullptr) {
    return;
  }
  for (const std::string& name : discardPile) {
    const platform::Vector3 at = anchor->position();
    platform::GameObject& card = CreateCardObject(name, {at.x + spacing::kWasteShift, at.y, at.z - spacing::kWasteDepthStep}, *anchor);
    card.RequireComponent<Selectable>().faceUp = true;
  }
}

platform::GameObject& Solitaire::CreateCardObject(const std::string& name, platform::Vector3 position,
                                                  platform::GameObject& anchor) {
  platform::GameObject& card = scene().Instantiate(*cardTemplate, position, &anchor);
  card.SetName(name);
  return card;
}

void Solitaire::ShowDeckImage(bool shown) const {
  if (platform::GameObject* image = Anchor(deckImage); image != nullptr) {
    image->SetActive(shown);
  }
}

// Gives null when the scene has no such object, so callers test the result before using it.
platform::GameObject* Solitaire::Anchor(platform::ObjectId anchor) const { return scene().Find(anchor); }

platform::GameObject* Solitaire::BottomAnchor(int column) const {
  if (column < 0 || column >= static_cast<int>(bottomPos.size())) {
    return nullptr;
  }
  return Anchor(bottomPos[static_cast<std::size_t>(column)]);
}

// A number that names no column gives false, so it is never taken for a free column.
bool Solitaire::IsColumnEmpty(int column) const {
  const Pile* pile = ColumnPile(column);
  return pile != nullptr && pile->empty();
}

platform::GameObject* Solitaire::TopAnchor(int foundation) const {
  if (foundation < 0 || foundation >= static_cast<int>(topPos.size())) {
    return nullptr;
  }
  return Anchor(topPos[static_cast<std::size_t>(foundation)]);
}

// The array holds pointers, so even a const table hands out the live list, and changes made
// through it change the table.
Pile* Solitaire::ColumnPile(int column) const {
  if (column < 0 || column >= static_cast<int>(bottoms.size())) {
    return nullptr;
  }
  return bottoms[static_cast<std::size_t>(column)];
}

Pile* Solitaire::FoundationPile(int foundation) const {
  if (foundation < 0 || foundation >= static_cast<int>(tops.size())) {
    return nullptr;
  }
  return tops[static_cast<std::size_t>(foundation)];
}

bool Solitaire::IsFoundationEmpty(int foundation) const {
  const Pile* pile = FoundationPile(foundation);
  return pile != nullptr && pile->empty();
}

}  // namespace klondike
