/*
 * Runs the table scene on a headless front end with the deck, seed and draw mode the caller chose.
 * The constructor sets Solitaire's static values and the random source before it loads the scene,
 * frames then advance by a fixed step, and the destructor resets the statics. Two free functions
 * help a test build a deck whose deal it knows in advance.
 */
#include "tests/support/HeadlessGame.h"

#include <algorithm>
#include <cassert>
#include <set>

#include "cards/CardName.h"
#include "cards/Selectable.h"
#include "scene/TableScene.h"
#include "table/Solitaire.h"

namespace klondike {
namespace {

void ResetClassLevelValues() {
  Solitaire::tripSplitter = 1;
  Solitaire::volume = true;
  Solitaire::fixedDealOrder.reset();
}

}  // namespace

HeadlessGame::HeadlessGame() : HeadlessGame(Setup{}) {}

HeadlessGame::HeadlessGame(Setup setup)
    : frontEnd_(setup.dataDirectory, platform::HeadlessFrontEnd::LogEcho::Silent),
      engine_(frontEnd_, BuildTableScene) {
  // Reset first, because the setup has no volume and an earlier user of the statics may have
  // changed it.
  ResetClassLevelValues();
  Solitaire::tripSplitter = setup.drawMode;
  Solitaire::fixedDealOrder = setup.deck;
  if (setup.seed.has_value()) {
    engine_.random().UseFixedSeed(*setup.seed);
  }
  engine_.LoadScene();
}

HeadlessGame::~HeadlessGame() { ResetClassLevelValues(); }

Solitaire& HeadlessGame::table() { return *scene().FindComponent<Solitaire>(); }

void HeadlessGame::RunFrames(int count) {
  for (int frame = 0; frame < count; ++frame) {
    engine_.RunFrame(kFrameLength);
  }
}

platform::GameObject* HeadlessGame::CardObject(const std::string& name) {
  for (platform::GameObject* card : scene().FindAllWithTag("Card")) {
    if (card->name() == name) {
      return card;
    }
  }
  return nullptr;
}

Selectable& HeadlessGame::RecordOf(const std::string& name) {
  platform::GameObject* card = CardObject(name);
  assert(card != nullptr);
  return *card->GetComponent<Selectable>();
}

std::vector<std::string> HeadlessGame::CardObjectNames() {
  std::vector<std::string> names;
  for (const platform::GameObject* card : scene().FindAllWithTag("Card")) {
    names.push_back(card->name());
  }
  return names;
}

std::vector<std::string> DeckDealing(const std::vector<std::vector<std::string>>& columns,
                                     const std::vector<std::string>& stock) {
  assert(columns.size() == 7 && stock.size() == 24);
  std::vector<std::string> deck(52);
  std::copy(stock.begin(), stock.end(), deck.begin());
  // The deal takes cards from the end of the deck: pass p gives one card to each column from
  // p to 6, so column j's card k is taken in pass k, after the cards of columns k .. j - 1.
  int taken = 0;
  // Pass 0 fills deck[51] down to deck[45], pass 1 deck[44] down to deck[39], and so on. The 28
  // dealt cards end at deck[24], just above the stock. Column j is read in passes 0 to j, so it
  // must hold at least j + 1 names.
  for (int pass = 0; pass < 7; ++pass) {
    for (int column = pass; column < 7; ++column) {
      deck[static_cast<std::size_t>(51 - taken)] = columns[static_cast<std::size_t>(column)][static_cast<std::size_t>(pass)];
      ++taken;
    }
  }
  return deck;
}

std::vector<std::string> CardsNotIn(const std::vector<std::vector<std::string>>& lists) {
  std::set<std::string> used;
  for (const auto& list : lists) {
    used.insert(list.begin(), list.end());
  }
  std::vector<std::string> rest;
  // Walking the generated deck, not the set, keeps the canonical order.
  for (const std::string& name : GenerateDeck()) {
    if (!used.contains(name)) {
      rest.push_back(name);
    }
  }
  return rest;
}

}  // namespace klondike
