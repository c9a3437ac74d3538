#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cards/CardName.h"
#include "platform/Assets.h"
#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Task.h"
#include "platform/Vector3.h"

namespace klondike {

using Pile = std::vector<std::string>;

// The table's seven columns and four foundations.
inline constexpr int kColumnCount = 7;
inline constexpr int kFoundationCount = 4;

// Removes the first entry equal to the name, when the pile holds one.
void RemoveFirst(Pile& pile, const std::string& name);

// The table: every pile as a list of card names, the anchors that mark where the piles lie,
// the stock cut into draw groups, and the new deal.
class Solitaire : public platform::ComponentOf<Solitaire> {
 public:
  static constexpr const auto& suits = kSuits;
  static constexpr const auto& values = kValues;
  // The draw mode: cards per draw group, 1 or 3. Any other value plays as draw one.
  static inline std::int32_t tripSplitter = 1;
  static inline bool volume = true;

  static Pile GenerateDeck() { return klondike::GenerateDeck(); }

  void Start() override;

  void PlayCards();
  // Deals this order (the deck after the shuffle, position 0 first).
  void PlayCardsInOrder(Pile order);
  void SortDeckIntoTrips();
  void DealFromDeck();
  void RestackTopDeck();
  // The stock-to-waste slide of a card object to a world position; the caller starts it as the
  // card's motion.
  [[nodiscard]] platform::Task moveCard(platform::ObjectId from, platform::Vector3 to);
  void ShowDiscardPile();

  // Copies the card template to a world position under an anchor and names the copy.
  platform::GameObject& CreateCardObject(const std::string& name, platform::Vector3 position,
                                         platform::GameObject& anchor);

  [[nodiscard]] bool IsDrawThree() const { return tripSplitter == 3; }
  [[nodiscard]] std::int32_t tripCount() const { return trips_; }
  [[nodiscard]] std::int32_t remainingTripCount() const { return tripsRemaining_; }
  // Puts back the counters of draw groups restored from an undo snapshot.
  void RestoreTripCounts(std::int32_t trips, std::int32_t tripsRemaining) {
    trips_ = trips;
    tripsRemaining_ = tripsRemaining;
  }
  void ShowDeckImage(bool shown) const;
  [[nodiscard]] platform::GameObject* Anchor(platform::ObjectId anchor) const;
  [[nodiscard]] platform::GameObject* BottomAnchor(int column) const;
  [[nodiscard]] platform::GameObject* TopAnchor(int foundation) const;
  // The pile a row number names; none for a number that names no pile.
  [[nodiscard]] Pile* ColumnPile(int column) const;
  // A column whose pile holds no name; while the deal runs a column may hold names before its
  // card objects are laid out.
  [[nodiscard]] bool IsColumnEmpty(int column) const;
  // Ends the deal task: an undo lays out every card itself.
  void StopDealing() const { deal_.End(); }
  // The deal task still lays out column cards: some column names have no card object yet.
  [[nodiscard]] bool IsDealing() const { return !deal_.HasEnded(); }
  [[nodiscard]] Pile* FoundationPile(int foundation) const;
  // A foundation whose pile holds no name; its anchor still shows while a card slides onto it.
  [[nodiscard]] bool IsFoundationEmpty(int foundation) const;

  // Scene settings.
  platform::ObjectId cardhost = platform::kNoObject;
  platform::ObjectId discardPilePos = platform::kNoObject;
  platform::AudioSource* audioSource = nullptr;
  platform::AudioClip shuffle;
  platform::ObjectId deckImage = platform::kNoObject;
  platform::ObjectId deckButton = platform::kNoObject;
  std::vector<platform::Picture> cardFaces;
  const platform::GameObject* cardTemplate = nullptr;
  std::vector<platform::ObjectId> bottomPos;
  std::vector<platform::ObjectId> topPos;
  // For repeatable runs: every deal uses this order instead of a shuffle.
  std::optional<Pile> fixedDealOrder;
  // New deals wait for a deal the solver has won, unless the run deals a fixed order.
  [[nodiscard]] bool DealsAreScreened() const;

  // Piles; the first entry is the oldest, the last the front card.
  Pile deck;
  Pile discardPile;
  Pile bottom0, bottom1, bottom2, bottom3, bottom4, bottom5, bottom6;
  Pile top0, top1, top2, top3;
  // The same lists as bottom0 ... bottom6 and top0 ... top3, not copies; pointed at them again on
  // the first frame, so that a copy of the table refers to its own lists.
  std::array<Pile*, kColumnCount> bottoms{&bottom0, &bottom1, &bottom2, &bottom3, &bottom4, &bottom5, &bottom6};
  std::array<Pile*, kFoundationCount> tops{&top0, &top1, &top2, &top3};
  Pile tripsOnDisplay;
  std::vector<Pile> deckTrips;
  std::int32_t deckLocation = 0;
  // Depth of the next waste card object, relative to the stock's anchor.
  float zOffset = -0.2F;

 private:
  template <class Element>
  void Shuffle(std::vector<Element>& list);
  void SolitaireSort();
  [[nodiscard]] platform::Task SolitaireDeal();
  void SetAsideWasteOnDisplay();
  void DrawGroup(const Pile& group);
  void DestroyWasteCardObjects() const;

  platform::TaskHandle deal_;
  std::int32_t trips_ = 0;
  std::int32_t tripsRemaining_ = 0;
};

}  // namespace klondike
