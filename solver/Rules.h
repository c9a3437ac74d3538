#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "solver/Position.h"

namespace klondike::solver {

// Places a move names: a column by its number, a suit's foundation, the waste, the stock.
inline constexpr std::uint8_t kFoundationPlace = 7;
inline constexpr std::uint8_t kWastePlace = 8;
inline constexpr std::uint8_t kStockPlace = 9;

// One move of the game. A tap on the stock (a draw, or a recycle when the cycle's groups are
// used up) goes from the stock to the waste and names no card; every other move names the card
// taken, which carries every card lying on it when it comes from a column.
//
// In draw one a move from the waste may name any card of the stock's cycle: it stands for the
// taps on the stock that bring that card to the top of the waste, followed by the move. In draw
// three it names a card that `draws` taps bring to the top of the waste, and stands for those
// taps and the move: a card may come up both in the cycle under way and after the recycle, and
// the two leave different groups behind.
struct Move {
  Card card = kNoCard;
  std::uint8_t from = kStockPlace;
  std::uint8_t to = kWastePlace;
  std::uint8_t draws = 0;

  [[nodiscard]] bool IsDraw() const { return from == kStockPlace; }
  friend bool operator==(const Move&, const Move&) = default;
};

// The moves of a position, the likeliest first, with room for every move a position can have.
struct MoveList {
  std::array<Move, 64> moves;
  std::array<std::int16_t, 64> scores{};
  std::uint8_t size = 0;

  void Add(Move move, int score) {
    assert(size < moves.size());
    moves[size] = move;
    scores[size] = static_cast<std::int16_t>(score);
    ++size;
  }
  void SortByScore();
};

// Which moves a search may leave out: in a complete search only those that cannot matter; a
// quick one also leaves out moves that seldom matter, so that it finds most wins sooner but
// proves nothing when it finds none.
enum class Pruning { Complete, Quick };

// The moves worth searching in a position, best first. In draw three a search never taps on
// the stock on its own: each card the taps bring up is a move from the waste with its taps.
// Leaves out every move of the card `last` put down, from where it put it: back it only undoes
// `last`, and on it gives the position `last` could have given by itself. Leaves out the moves
// that give a position equal to this one (a king that heads its column going to an empty one,
// a foundation card coming down that would go straight back up). A quick
// search also leaves out every foundation card coming down and every move of column cards
// that neither turns a card, nor empties a column, nor lets the card it uncovers go up.
// Given a card to use, at the end of its column, only the moves that use it: the card going up,
// a card going onto it, or the card one lower of its suit coming down from its foundation.
// Given a card just placed from the stock's cycle, in draw three onto a column or in either mode
// up, from a position kept among those seen: only the moves that use it, the moves from the
// waste, and the moves that CardToUseNext names a card for. Every other move could have been
// made first, in the position before, with the same card placed after it.
void GenerateMoves(const Position& position, const std::optional<Move>& last, MoveList& list,
                   Pruning pruning = Pruning::Complete, Card use = kNoCard, Card placed = kNoCard);

// The card a move is only worth making for, if a next move uses it: for a shift (a move of
// column cards that leaves a face-up card at the end of the column it leaves), the card it
// uncovers; for a foundation card coming down, or in draw one a card of the stock's ring put
// onto a column, that card. kNoCard for any other move.
[[nodiscard]] Card CardToUseNext(const Position& position, Move move);

// Whether the move is one the game allows in this position.
[[nodiscard]] bool IsLegal(const Position& position, Move move);

// Plays the move, which must be legal, and turns a column's last face-down card if the move
// uncovered it; returns the card turned. In draw one a move from the waste first draws until
// its card is on top. The search plays only moves it generated, so legality is checked where
// moves come from elsewhere (ExpandDraws checks every move of an answer).
std::optional<Card> Play(Position& position, Move move);

// One tap on the stock: a draw, or the recycle.
void DrawFromStock(Position& position);
// As many taps on the stock as given, at the cost of one.
void DrawTimes(Position& position, int taps);
// In draw one, the taps on the stock that bring the card to the top of the waste.
[[nodiscard]] int DrawsToReach(const Position& position, Card card);

// In draw three, the cards that taps on the stock alone bring to the top of the waste, each
// with its taps: the display's top card, the top card of each group still to come in this
// cycle, then the top card of each group of the next cycle that this cycle does not show
// already.
struct CardInReach {
  Card card = kNoCard;
  std::uint8_t draws = 0;
};
struct CardsInReach {
  std::array<CardInReach, 2 * kStockSize / 3 + 1> cards;
  std::uint8_t size = 0;
};
[[nodiscard]] CardsInReach DrawThreeCardsInReach(const Position& position);

// In draw three, whether the stock's groups are those a recycle now would cut: the cards set
// aside make whole groups and the display, if shown, is a whole group. Taps alone then reach
// the same groups as from the recycle, so the position plays as the recycled one.
[[nodiscard]] bool GroupsAreAsRecycled(const Position& position);

// The stock a recycle makes of the cycle as it stands: the cards set aside, those on the waste
// and those still in the stock, in this order.
[[nodiscard]] CardRow<kStockSize> RecycledStock(const Position& position);

// Which column cards PlaySafeFoundationMoves sends up besides the safe ones. A card at the end of
// a column that lies on a face-up card can come straight back down onto it from its
// foundation: the position with the card up and the one with it down reach each other in one
// move, so either stands for both.
enum class CardsThatCanComeBack { StayDown, GoUp };

// Moves that can never lose a won game, played until none is left: an ace, a two once its ace
// is up, and a card whose foundations of the other colour hold the card one lower and whose
// other foundation of its colour the card two lower, from the end of a column, and in draw one
// from anywhere in the stock's cycle; with `GoUp`, also every card that fits its foundation at
// the end of a column, lying on a face-up card.
// Appends them to `played` when given.
template <class Sink>
void PlaySafeFoundationMoves(Position& position, Sink&& played,
                             CardsThatCanComeBack comingBack = CardsThatCanComeBack::StayDown);

// The move, if any, of a run whose head lies on a face-up card onto that card's twin (the card
// of its value and colour), when the twin ends another column and comes first in the deck order.
// The run can go straight back, so the two positions reach each other in one move, and the one
// with the run on the first twin stands for both.
[[nodiscard]] std::optional<Move> ShiftOntoTheFirstTwin(const Position& position);

// The foundation moves that finish a position that can finish by itself.
template <class Sink>
void PlayOutColumns(Position& position, Sink&& played);

}  // namespace klondike::solver

#include "solver/RulesTemplates.h"
