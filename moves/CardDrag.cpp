#include <vector>

#include "cards/Selectable.h"
#include "moves/UserInput.h"
#include "platform/Engine.h"
#include "platform/HitTest.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/Slide.h"

namespace klondike {
namespace {

// A touch must move this far (world units) from where it began before the card follows it, so
// that a tap with a trembling finger stays a tap.
constexpr float kDragThreshold = 0.25F;
// A dragged card is drawn in front of every card, sliding ones included.
constexpr float kDragLift = 3.0F;
// Cards that found no place go back as fast as a move slides.
constexpr float kReturnSpeed = 80.0F;

platform::Vector3 WorldPointOf(const platform::Engine& engine, const platform::Touch& touch) {
  const platform::Vector3 point = engine.camera().ScreenToWorldPoint(touch.position);
  return {point.x, point.y, 0};
}

// Keeps the card at the same offset from the finger, lifted, while the touch lasts; the cards
// lying on it come along.
platform::Task FollowFinger(const platform::Scene& scene, platform::ObjectId card, platform::Vector3 offset) {
  while (true) {
    platform::GameObject* dragged = scene.Find(card);
    const platform::Input& input = scene.engine().input();
    if (dragged == nullptr || input.touchCount() == 0) {
      co_return;
    }
    dragged->SetPosition(WorldPointOf(scene.engine(), input.GetTouch(0)) + offset);
    co_await platform::NextFrame();
  }
}

}  // namespace

void UserInput::FollowTouch(const platform::Touch& touch) {
  const platform::Vector3 point = WorldPointOf(engine(), touch);
  switch (touch.phase) {
    case platform::TouchPhase::Moved:
    case platform::TouchPhase::Stationary:
      if (!drag_.following) {
        StartDraggingIfPulled(point);
      }
      break;
    case platform::TouchPhase::Ended:
      DropDraggedCards(point);
      break;
    case platform::TouchPhase::Canceled:
    case platform::TouchPhase::Began:
      ReturnDraggedCards();
      break;
  }
}

// Only the card the touch began on, once that tap has made it the selection, is pulled along;
// one still sliding to its place is not, since its place would be lost.
void UserInput::StartDraggingIfPulled(platform::Vector3 point) {
  platform::GameObject* card = scene().Find(drag_.card);
  if (card == nullptr || slot1 != card->id() || card->parent() == nullptr ||
      platform::Distance(point, drag_.grabbedAt) <= kDragThreshold || engine().tasks().HasMotion(card->id())) {
    return;
  }
  drag_.following = true;
  drag_.parent = card->parent()->id();
  drag_.offsetFromParent = card->position() - card->parent()->position();
  // The touch that picked the card up counted as a tap; what follows the drop starts afresh.
  clickCount = 0;
  timer = 0;
  const platform::Vector3 offset = card->position() - drag_.grabbedAt + platform::Vector3{0, 0, -kDragLift};
  StartMotion(*card, FollowFinger(scene(), card->id(), offset));
}

void UserInput::DropDraggedCards(platform::Vector3 point) {
  platform::GameObject* card = DraggedCardStillInItsPlace();
  if (card == nullptr) {
    drag_ = {};
    return;
  }
  engine().tasks().EndMotionOf(card->id());
  std::vector<platform::ObjectId> dragged{card->id()};
  std::vector<platform::GameObject*> carried;
  GetAllChildren(card, carried);
  for (const platform::GameObject* lying : carried) {
    dragged.push_back(lying->id());
  }
  // Only a card that is still the selection is the player's to move.
  platform::GameObject* target = platform::OverlapPointIgnoring(scene(), point, dragged);
  if (slot1 == card->id() && target != nullptr && TryDropOn(*target)) {
    drag_ = {};
    return;
  }
  ReturnDraggedCards();
}

void UserInput::ReturnDraggedCards() {
  if (platform::GameObject* card = DraggedCardStillInItsPlace(); card != nullptr) {
    StartMotion(*card, platform::Slide(scene(), card->id(), {drag_.parent, drag_.offsetFromParent}, kReturnSpeed));
  }
  drag_ = {};
}

// A card that a move made meanwhile (auto-complete) has its own slide to its new place.
platform::GameObject* UserInput::DraggedCardStillInItsPlace() const {
  platform::GameObject* card = drag_.following ? scene().Find(drag_.card) : nullptr;
  if (card == nullptr || card->parent() == nullptr || card->parent()->id() != drag_.parent) {
    return nullptr;
  }
  return card;
}

bool UserInput::TryDropOn(platform::GameObject& target) {
  if (target.CompareTag("Card")) {
    const Selectable& record = RecordOf(target);
    if (!record.faceUp || record.inDeckPile || (record.top && Blocked(target)) || SelectedCard() == nullptr ||
        !Stackable(target)) {
      return false;
    }
  } else if (!(target.CompareTag("Top") && TakesSelectedAce(target)) &&
             !(target.CompareTag("Bottom") && TakesSelectedKing(target))) {
    return false;
  }
  Stack(target);
  return true;
}

}  // namespace klondike
