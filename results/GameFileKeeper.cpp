/*
 * Carries the game between the live table and its file. The keeper takes the parsed game from the
 * reader at creation, and at its start rebuilds the table from it or logs why it does not. After
 * that the table itself is the source: Update compares the touch handler's change count with the
 * one last written and, once the cards rest, captures the table again. The texts of the history's
 * snapshots stay cached between writes, matched by snapshot identity. Without the touch handler
 * there is nothing to capture, and the game taken from the reader is written back.
 */
#include "results/GameFileKeeper.h"

#include <algorithm>

#include "cards/Selectable.h"
#include "moves/UserInput.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "results/GameFile.h"
#include "results/GameFileReader.h"
#include "results/ScoreKeeper.h"
#include "results/Timer.h"
#include "table/Solitaire.h"
#include "undo/TableSnapshot.h"

namespace klondike {
namespace {

// Counts the parents above an object, so one at the root has depth 0.
std::size_t DepthOf(const platform::GameObject& object) {
  std::size_t depth = 0;
  for (const platform::GameObject* parent = object.parent(); parent != nullptr; parent = parent->parent()) {
    ++depth;
  }
  return depth;
}

// Every card of the columns, the foundations and the waste: the cards that have objects.
Pile CardsWithObjects(const Solitaire& table) {
  Pile names;
  for (const Pile* column : table.bottoms) {
    names.insert(names.end(), column->begin(), column->end());
  }
  for (const Pile* foundation : table.tops) {
    names.insert(names.end(), foundation->begin(), foundation->end());
  }
  names.insert(names.end(), table.tripsOnDisplay.begin(), table.tripsOnDisplay.end());
  return names;
}

}  // namespace

void GameFileKeeper::Awake() {
  if (platform::GameObject* object = scene().Find(reader); object != nullptr) {
    if (auto* fileReader = object->GetComponent<GameFileReader>(); fileReader != nullptr) {
      // Taking empties the reader, so a second call would get nothing. With no reader in the scene
      // the saved game stays empty and Start has nothing to resume.
      savedGame_ = fileReader->TakeSavedGame();
    }
  }
}

void GameFileKeeper::Start() {
  table_ = scene().FindComponent<Solitaire>();
  handler_ = scene().FindComponent<UserInput>();
  if (resumeAtLaunch && savedGame_.has_value()) {
    // This check has to come before Resume, which uses the table and the handler without testing
    // them and destroys the cards on the table.
    if (const std::optional<std::string> why = WhyNotResumed(*savedGame_); why.has_value()) {
      engine().log().Write("The saved game is not resumed: " + *why);
    } else {
      Resume(*savedGame_);
    }
  }
  // The flag is static and would outlive this scene, so it is cleared whether or not a game was
  // resumed.
  resumeAtLaunch = false;
  // The flush to disk may take tens of milliseconds, which the first frame would wait for: the
  // table's first write goes without it, and the write once the deal has come to rest, when no
  // frame shows a card moving, makes up for it.
  if (handler_ != nullptr) {
    Write(platform::Durability::ThroughCrash);
    flushOwed_ = true;
    // Resume has copied the history into the handler, so the saved copy can go.
    savedGame_.reset();
  } else {
    // Only a scene without the touch handler writes the saved game back as it was read.
    Write();
  }
}

void GameFileKeeper::Update() {
  // The null test of the handler must stay ahead of the change count and of CardsAtRest, which
  // both use it. CardsAtRest searches the scene for its cards and therefore comes last, when a
  // write is known to be due.
  if (!writing_ || handler_ == nullptr || (!flushOwed_ && handler_->changeCount == writtenChanges_) ||
      !CardsAtRest()) {
    return;
  }
  Write(flushOwed_ ? platform::Durability::ThroughPowerLoss : platform::Durability::ThroughCrash);
  flushOwed_ = false;
}

void GameFileKeeper::OnApplicationLeaving() {
  if (writing_) {
    // This write does not wait for the cards to rest; a card still moving is left without a place.
    Write();
  }
}

void GameFileKeeper::StartAfresh() {
  GameFile::Save(engine(), EncodeGameFile({std::nullopt, GameFile::statistics, GameFile::settings}));
  // Update and OnApplicationLeaving test this flag; without it they would put the abandoned table
  // back into the file just emptied of its game.
  writing_ = false;
}

std::optional<std::string> GameFileKeeper::WhyNotResumed(const GameInProgress& game) const {
  if (table_ == nullptr || handler_ == nullptr) {
    return "this table has no touch handler";
  }
  const std::int32_t drawMode = table_->IsDrawThree() ? 3 : 1;
  if (game.drawMode != drawMode) {
    return "it was dealt in draw " + std::to_string(game.drawMode) + ", the game now draws " + std::to_string(drawMode);
  }
  // One foundation short of a full suit is enough to resume; the loop runs to its end only when
  // each of them is full.
  for (const CardCodes& foundation : game.table.tops) {
    if (foundation.size() != static_cast<std::size_t>(kKing)) {
      return std::nullopt;
    }
  }
  return "it is won";
}

// The table is rebuilt as an undo rebuilds it, from the saved table put last in the history for
// the rebuild's sake; then each card goes back where it lay, a parent before its children, which
// it carries.
void GameFileKeeper::Resume(const GameInProgress& game) {
  table_->StopDealing();
  for (platform::GameObject* card : scene().FindAllWithTag("Card")) {
    scene().Destroy(*card);
  }
  RestoreTable(*table_, game.table);
  table_->ShowDeckImage(game.stockShown);
  handler_->moves = game.history;
  // A saved history of 5 snapshots counts 6 while the lines are set, and the pop below brings it
  // back to 5, so that the table on show is not an undo step as well.
  handler_->moves.push_back(game.table);
  handler_->SetLines();
  handler_->moves.pop_back();
  PlaceCards(game.cardPlaces);
  handler_->ClearSelection();
  handler_->autoComplete = game.movesSlide;
  handler_->autoCompleteHasStarted = game.autoCompleteHasStarted;
  // The timer holds a starting time, not a duration. With the clock at 2 and 90 seconds played it
  // becomes -88, and the next capture gets 90 again from 2 - (-88).
  Timer::curTimer = engine().clock().time() - game.elapsedSeconds;
  if (game.countedAsPlayed && ScoreKeeper::instance != nullptr) {
    ScoreKeeper::instance->MarkCountedAsPlayed(game.drawMode);
  }
  engine().log().Write("Resumed the saved game");
}

void GameFileKeeper::PlaceCards(const std::vector<CardPlace>& places) const {
  std::vector<std::pair<platform::GameObject*, platform::Vector3>> found;
  for (const CardPlace& place : places) {
    if (platform::GameObject* card = scene().Find(place.name); card != nullptr) {
      found.emplace_back(card, place.position);
    }
  }
  // Were a child placed first, the later move of its parent would shift it off its place. Cards of
  // equal depth keep the order of the list.
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& first, const auto& second) { return DepthOf(*first.first) < DepthOf(*second.first); });
  for (const auto& [card, position] : found) {
    card->SetPosition(position);
  }
}

bool GameFileKeeper::CardsAtRest() const {
  // Without a table this is false, so Update writes nothing then. The handler must not be null
  // here.
  if (table_ == nullptr || table_->IsDealing() || handler_->IsDragging()) {
    return false;
  }
  const std::vector<platform::GameObject*> cards = scene().FindAllWithTag("Card");
  return std::none_of(cards.begin(), cards.end(),
                      [this](const platform::GameObject* card) { return engine().tasks().HasMotion(card->id()); });
}

bool GameFileKeeper::IsWon() const {
  for (int foundation = 0; foundation < kFoundationCount; ++foundation) {
    const Pile* cards = table_->FoundationPile(foundation);
    // Only the number of cards is compared, and a foundation without a pile counts as unfinished.
    if (cards == nullptr || cards->size() != static_cast<std::size_t>(kKing)) {
      return false;
    }
  }
  return true;
}

std::optional<GameInProgress> GameFileKeeper::CaptureGame() const {
  if (table_ == nullptr || handler_ == nullptr) {
    return savedGame_;
  }
  // Write calls CaptureTableState directly and adds the cached texts, which spares it this copy of
  // the whole history.
  std::optional<GameInProgress> game = CaptureTableState();
  if (game.has_value()) {
    game->history = handler_->moves;
  }
  return game;
}

std::optional<GameInProgress> GameFileKeeper::CaptureTableState() const {
  if (IsWon()) {
    return std::nullopt;
  }
  GameInProgress game;
  game.drawMode = table_->IsDrawThree() ? 3 : 1;
  game.table = CaptureTable(*table_);
  // The flags come from the cards' own records, found by name, so that a card held away from
  // its column by a finger keeps its flag; a card the deal has not laid out yet lies as it will.
  for (std::size_t column = 0; column < game.table.faceUp.size(); ++column) {
    const Pile& names = *table_->bottoms[column];
    FaceUpFlags& flags = game.table.faceUp[column];
    // The first flag belongs to no card, so card i has flag i + 1 and the list is one longer than
    // the column, as WhyColumnIsNotPlayable demands. Three cards not yet laid out give false,
    // false, false, true.
    flags.assign(1, false);
    for (const std::string& name : names) {
      const platform::GameObject* card = scene().Find(name);
      const auto* record = card != nullptr ? card->GetComponent<Selectable>() : nullptr;
      flags.push_back(record != nullptr ? record->faceUp : name == names.back());
    }
  }
  const platform::GameObject* stockImage = scene().Find(table_->deckImage);
  game.stockShown = stockImage != nullptr && stockImage->activeSelf();
  // During a drag no card at all gets a place, not just the held ones; otherwise only the moving
  // cards are passed over.
  if (!handler_->IsDragging()) {
    for (const std::string& name : CardsWithObjects(*table_)) {
      const platform::GameObject* card = scene().Find(name);
      if (card != nullptr && !engine().tasks().HasMotion(card->id())) {
        game.cardPlaces.push_back({name, card->position()});
      }
    }
  }
  // WhyNotPlayable refuses a negative time, so a start that lies ahead of the clock is written as
  // 0.
  game.elapsedSeconds = std::max(0.0, engine().clock().time() - Timer::curTimer);
  game.movesSlide = handler_->autoComplete;
  game.autoCompleteHasStarted = handler_->autoCompleteHasStarted;
  game.countedAsPlayed = ScoreKeeper::instance != nullptr && ScoreKeeper::instance->IsCountedAsPlayed();
  return game;
}

void GameFileKeeper::WriteChangeOf(platform::Scene& scene) {
  if (auto* keeper = scene.FindComponent<GameFileKeeper>(); keeper != nullptr) {
    keeper->Write();
  }
}

void GameFileKeeper::Write(platform::Durability durability) {
  if (table_ == nullptr || handler_ == nullptr) {
    GameFile::Save(engine(), EncodeGameFile({savedGame_, GameFile::statistics, GameFile::settings}), durability);
    return;
  }
  // The texts must match the handler's history before they are passed on, since they stand in for
  // it in the file.
  EncodeNewSnapshots();
  GameFile::Save(engine(),
                 EncodeGameFile({CaptureTableState(), GameFile::statistics, GameFile::settings}, historyTexts_),
                 durability);
  // Recorded for a write from any caller, so that Update does not repeat it until the handler
  // counts another change.
  writtenChanges_ = handler_->changeCount;
}

void GameFileKeeper::EncodeNewSnapshots() {
  const std::vector<Move>& history = handler_->moves;
  std::size_t unchanged = 0;
  // Finds how many snapshots at the start are the same as at the last write. If 1, 2, 3, 4 were
  // written and two undos and a move leave 1, 2, 5, the first two texts stay, two are dropped and
  // only 5 is encoded.
  while (unchanged < writtenSnapshots_.size() && unchanged < history.size() &&
         writtenSnapshots_[unchanged] == history[unchanged].identity.number()) {
    ++unchanged;
  }
  // Both lists are cut and grown together, so that an identity and its text share an index.
  writtenSnapshots_.resize(unchanged);
  historyTexts_.resize(unchanged);
  for (std::size_t entry = unchanged; entry < history.size(); ++entry) {
    writtenSnapshots_.push_back(history[entry].identity.number());
    historyTexts_.push_back(EncodeSnapshot(history[entry]));
    // The texts are kept between writes, so the spare room left from encoding is offered back.
    historyTexts_.back().shrink_to_fit();
  }
}

}  // namespace klondike
