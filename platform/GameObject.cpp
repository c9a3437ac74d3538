/*
 * Keeps the tree of scene objects consistent while they move, change parent, gain components and
 * are marked for destruction. World positions are stored, so a move is pushed down to the
 * children, while activity and scale are worked out by walking up the parents. Changes that can
 * alter the picture are announced through NoticeDrawnChange, and setters given the value already
 * held announce nothing.
 */
#include "platform/GameObject.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>

#include "platform/DrawnChanges.h"
#include "platform/Scene.h"

namespace platform {

GameObject::GameObject(Scene& scene, ObjectId id, std::string name)
    : scene_(&scene), id_(id), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (active_ != active) {
    active_ = active;
    NoticeDrawnChange();
  }
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* object = this; object != nullptr; object = object->parent_) {
    if (!object->active_) {
      return false;
    }
  }
  return true;
}

void GameObject::SetLocalScale(Vector3 scale) {
  if (!(localScale_ == scale)) {
    localScale_ = scale;
    NoticeDrawnChange();
  }
}

Vector3 GameObject::worldScale() const {
  Vector3 scale{1, 1, 1};
  for (const GameObject* object = this; object != nullptr; object = object->parent_) {
    // Local scales multiply on the way up: an x scale of 2 under a parent scaled 0.5 gives 1.
    scale = {scale.x * object->localScale_.x, scale.y * object->localScale_.y, 1};
  }
  return scale;
}

// The object lands exactly on the position (adding the offset could miss it by a rounding
// step, and a slide ends only once its object is on its place).
void GameObject::SetPosition(Vector3 position) {
  if (position == position_) {
    return;
  }
  NoticeDrawnChange();
  // Taken before position_ is overwritten: going from x 1 to x 4 carries a child at x 3 to x 6.
  const Vector3 offset = position - position_;
  position_ = position;
  for (GameObject* child : children_) {
    child->Translate(offset);
  }
}

void GameObject::Translate(Vector3 offset) {
  if (offset == Vector3{}) {
    return;
  }
  NoticeDrawnChange();
  position_ = position_ + offset;
  for (GameObject* child : children_) {
    child->Translate(offset);
  }
}

void GameObject::SetParent(GameObject* parent) {
  // A loop of parents would make the walks up parent_ endless. IsDescendantOf starts at the
  // parent, so the object itself needs its own check.
  assert(parent != this && (parent == nullptr || !parent->IsDescendantOf(*this)));
  NoticeDrawnChange();
  // Leaves the old parent's list first, so that the object is never listed as a child of two
  // parents.
  DetachFromParent();
  parent_ = parent;
  if (parent_ != nullptr) {
    parent_->children_.push_back(this);
    // Left behind, the object would keep a parent that no longer exists.
    if (parent_->IsMarkedForDestruction()) {
      MarkForDestruction();
    }
  }
}

bool GameObject::IsDescendantOf(const GameObject& ancestor) const {
  for (const GameObject* object = parent_; object != nullptr; object = object->parent_) {
    if (object == &ancestor) {
      return true;
    }
  }
  return false;
}

void GameObject::FailMissingComponent(const char* typeName) const {
  std::fprintf(stderr, "object %s (id %llu) carries no component of type %s\n", name_.c_str(),
               static_cast<unsigned long long>(id_), typeName);
  std::abort();
}

void GameObject::Adopt(std::unique_ptr<Component> component) {
  component->owner_ = this;
  component->started_ = false;
  component->destroyed_ = false;
  // Taken before the move below, which leaves `component` null.
  Component& adopted = *component;
  components_.push_back(std::move(component));
  NoticeDrawnChange();
  // Comes last, when the component already knows its owner and GetComponent can find it.
  scene_->AwakeComponent(adopted);
}

void GameObject::DetachFromParent() {
  if (parent_ != nullptr) {
    std::erase(parent_->children_, this);
    parent_ = nullptr;
  }
}

void GameObject::MarkForDestruction() {
  markedForDestruction_ = true;
  NoticeDrawnChange();
  for (GameObject* child : children_) {
    child->MarkForDestruction();
  }
}

void GameObject::RemoveDestroyedComponents() {
  std::erase_if(components_, [](const auto& component) { return component->IsDestroyed(); });
}

}  // namespace platform
