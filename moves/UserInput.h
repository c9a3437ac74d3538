#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "moves/CardDrag.h"
#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/MessageFade.h"
#include "platform/Task.h"
#include "platform/Vector3.h"
#include "undo/Move.h"

namespace platform {
class AudioSource;
class Scene;
struct Touch;
}  // namespace platform

namespace klondike {

class Selectable;
class Solitaire;

// The touch handler: turns the player's taps into game actions, holds the selection, performs
// every move of the game and keeps the undo history.
class UserInput : public platform::ComponentOf<UserInput> {
 public:
  void Start() override;
  // The double-tap counter, then the touch.
  void Update() override;

  // The selected object; the handler's own object stands for an empty selection.
  [[nodiscard]] platform::GameObject* Selection() const;
  void Select(const platform::GameObject& object) { slot1 = object.id(); }
  void ClearSelection() { slot1 = gameObject().id(); }
  // What a touch that begins on `hit` (none: on nothing) does: it counts towards a double tap,
  // and the object's tag picks the tap handler. Keyboard play taps through it too.
  void TapOn(platform::GameObject* hit);

  // Takes back the last recorded draw or move; with nothing to take back, shows the
  // play-a-card message.
  void Undo();
  // Makes the card objects of the columns, foundations and waste from the table's piles, with
  // the face-up flags and foundation records of the last snapshot.
  void SetLines();
  // Plays the last card of each column to the foundations, a card every 0.15 s, until the game
  // is won or a whole pass moves nothing.
  [[nodiscard]] platform::Task AutoComplete();
  // The helps a watched rewarded video grants. The hint makes the first useful step it finds;
  // the reveal puts the first face-down column card that fits a foundation there, face up.
  void ShowHint();
  void ShowACard();

  // Scene settings.
  platform::ObjectId PlayACardMessage = platform::kNoObject;
  platform::ObjectId autoCompleteButton = platform::kNoObject;
  platform::AudioClip card1;
  platform::AudioClip undo;
  platform::AudioClip cardStack;

  // While set, the foundation search also takes a face-down card and a card with cards on it.
  bool hint = false;
  // The undo history, oldest first.
  std::vector<Move> moves;
  platform::AudioSource* audioSource = nullptr;
  platform::ObjectId slot1 = platform::kNoObject;
  Solitaire* solitaire = nullptr;
  // Seconds run since the first tap of a possible double tap.
  float timer = 0;
  float doubleClickTime = 0.3F;
  // Taps counted towards a double tap, a whole number 0 to 3; compared exactly.
  float clickCount = 0;
  // Moves slide into place.
  bool autoComplete = false;
  // The card the rebuild placed last in the pile it is rebuilding.
  platform::ObjectId prevCard = platform::kNoObject;
  // Auto-complete has begun: its button is never offered again in this game.
  bool autoCompleteHasStarted = false;
  // Set to the handler's own object by every hint.
  platform::ObjectId prevHint = platform::kNoObject;
  // Counts the changes of the table: every move and draw, a card turned over, an undo, a hint.
  // The game in progress is written when it has moved on.
  std::uint64_t changeCount = 0;

  // A finger holds cards away from their pile.
  [[nodiscard]] bool IsDragging() const { return drag_.following; }

 private:
  // Touch dispatch.
  void GetTouch();
  void Deck();
  void Card(platform::GameObject& selected);
  void Top(platform::GameObject& selected);
  void Bottom(platform::GameObject& selected);
  void Table();
  // Whether a card may not be taken or turned over now: only the waste's top card and the last
  // card of a column or a foundation may.
  [[nodiscard]] bool Blocked(const platform::GameObject& selected);
  [[nodiscard]] bool doubleClick() const;
  void SendToFoundationOrColumn(platform::GameObject& card);
  // An ace may go onto this empty foundation's anchor, a king onto this empty column's.
  [[nodiscard]] bool TakesSelectedAce(const platform::GameObject& foundation) const;
  [[nodiscard]] bool TakesSelectedKing(const platform::GameObject& column) const;

  // Drag and drop: a touch held on the selected card pulls it, with the cards lying on it, along.
  void FollowTouch(const platform::Touch& touch);
  void StartDraggingIfPulled(platform::Vector3 point);
  void DropDraggedCards(platform::Vector3 point);
  void ReturnDraggedCards();
  // The card following the finger, while it still lies on the object it was picked up from.
  [[nodiscard]] platform::GameObject* DraggedCardStillInItsPlace() const;
  // Makes the move a tap on `target` would make with the current selection; false when a tap
  // there would move nothing.
  [[nodiscard]] bool TryDropOn(platform::GameObject& target);

  // Move rules and the one move routine.
  [[nodiscard]] bool Stackable(const platform::GameObject& selected);
  void Stack(platform::GameObject& selected);
  void AddToTargetPile(platform::GameObject& moving, const Selectable& target);
  void TakeFromSourcePile(const platform::GameObject& moving, const Selectable& target);
  void MarkFoundationTop(Selectable& moved, const Selectable& target) const;
  void SlideOnto(platform::GameObject& card, const platform::GameObject& target, platform::Vector3 offset);
  [[nodiscard]] static bool HasNoChildren(const platform::GameObject& card);
  [[nodiscard]] static std::size_t LiveChildCount(const platform::GameObject& object);
  static void GetAllChildren(platform::GameObject* object, std::vector<platform::GameObject*>& listOfChildren);

  // Automatic moves.
  bool TopAutoStack(platform::GameObject& selected);
  bool BottomAutoStack(platform::GameObject& selected);
  void checkAutoComplete();
  [[nodiscard]] static platform::Task PlayColumnsToFoundations(platform::Scene& scene, platform::ObjectId handler);
  [[nodiscard]] bool BeginAutoComplete();
  [[nodiscard]] bool PlayLastCardToFoundation(int column);
  [[nodiscard]] static platform::GameObject& LastCardOf(platform::GameObject& anchor);
  [[nodiscard]] bool HasWon() const;

  // Helps.
  [[nodiscard]] bool HintInColumn(int column);
  [[nodiscard]] bool HintWithWasteCard();
  [[nodiscard]] bool SelectAndAutoStack(platform::GameObject& card);
  [[nodiscard]] bool RevealInColumn(int column);
  void CloseRevealGap(int column, std::size_t position);
  [[nodiscard]] bool IsCarriedByFaceUpCardBefore(const platform::GameObject& card, const std::vector<std::string>& names,
                                                 std::size_t index) const;
  [[nodiscard]] platform::GameObject* CardNamed(const std::string& name) const;

  // Snapshots and the rebuild.
  void AddMoveToHistory();
  void RebuildColumns(const Move& snapshot);
  void RebuildFoundations();
  void RestoreFoundationAnchors(const Move& snapshot) const;
  void RebuildWaste();

  // The card record of a card object or a pile anchor; both always carry one.
  [[nodiscard]] static Selectable& RecordOf(const platform::GameObject& object);
  [[nodiscard]] platform::GameObject* SelectedCard() const;
  void PlaySound(const platform::AudioClip& clip);
  void Log(std::string_view line) const;
  void ShowObject(platform::ObjectId object) const;
  void HideObject(platform::ObjectId object) const;

  platform::MessageFade playACardFade_;
  CardDrag drag_;
};

}  // namespace klondike
