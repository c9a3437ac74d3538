/*
 * Owns the scene's objects in creation order and takes their components through waking, starting,
 * updating and removal. Destroying only marks: lookups pass over a marked object at once, but its
 * memory stays until RemoveDestroyed, so pointers gathered by a lifecycle pass hold while it runs.
 * Those passes gather components first and call them afterwards, because the calls may create
 * objects and so grow the very lists being walked.
 */
#include "platform/Scene.h"

#include <algorithm>

#include "platform/DrawnChanges.h"
#include "platform/Engine.h"

namespace platform {

// Whatever was drawn before showed another scene.
Scene::Scene(Engine& engine) : engine_(&engine) { NoticeDrawnChange(); }

Scene::~Scene() { NoticeDrawnChange(); }

// Takes the later end, so a short motion cannot cut a longer one: after 3, noticing 2 leaves 3.
void Scene::NoticeDrawnMotionUntil(double time) { drawnMotionEnd_ = std::max(drawnMotionEnd_, time); }

// The store holds pointers, so the returned reference stays good when the vector grows. Templates
// draw their ids from the same engine counter as scene objects.
GameObject& Scene::NewObject(std::string name, std::vector<std::unique_ptr<GameObject>>& store) {
  auto object = std::make_unique<GameObject>(*this, engine_->NewObjectId(), std::move(name));
  GameObject& created = *object;
  store.push_back(std::move(object));
  return created;
}

GameObject& Scene::CreateObject(std::string name, Vector3 position, GameObject* parent) {
  GameObject& object = NewObject(std::move(name), objects_);
  // Entered here and not in NewObject, which also makes templates: those must stay out of reach of
  // lookups by handle.
  byId_[object.id()] = &object;
  object.position_ = position;
  object.SetParent(parent);
  return object;
}

GameObject& Scene::CreateTemplate(std::string name) { return NewObject(std::move(name), templates_); }

// Positions are in world space, so one offset moves the whole tree: an original at x 2 placed at x
// 5 gives 3, and its child at x 3 lands at x 6.
GameObject& Scene::Instantiate(const GameObject& original, Vector3 position, GameObject* parent) {
  return CopyTree(original, parent, position - original.position());
}

// Creates the copy before its children, since each child needs its new parent. The object's own
// active flag is copied, so a hidden child stays hidden, and components already destroyed are left
// out.
GameObject& Scene::CopyTree(const GameObject& original, GameObject* parent, Vector3 offset) {
  GameObject& copy = CreateObject(original.name(), original.position() + offset, parent);
  copy.tag_ = original.tag_;
  copy.active_ = original.active_;
  copy.localScale_ = original.localScale_;
  for (const auto& component : original.components()) {
    if (!component->IsDestroyed()) {
      copy.Adopt(component->Clone());
    }
  }
  for (const GameObject* child : original.children()) {
    CopyTree(*child, &copy, offset);
  }
  return copy;
}

void Scene::Destroy(GameObject& object) { object.MarkForDestruction(); }

void Scene::Destroy(Component& component) {
  component.destroyed_ = true;
  NoticeDrawnChange();
}

// Walks in creation order, so among active objects sharing a name the one made first is returned.
GameObject* Scene::Find(std::string_view name) const {
  for (const auto& object : objects_) {
    if (object->name() == name && IsFindable(*object)) {
      return object.get();
    }
  }
  return nullptr;
}

GameObject* Scene::Find(ObjectId id) const {
  const auto found = byId_.find(id);
  // A marked object keeps its entry in byId_ until RemoveDestroyed, so finding the entry is not
  // enough.
  if (found == byId_.end() || found->second->IsMarkedForDestruction()) {
    return nullptr;
  }
  return found->second;
}

void Scene::SetActive(ObjectId id, bool active) const {
  if (GameObject* object = Find(id); object != nullptr) {
    object->SetActive(active);
  }
}

GameObject* Scene::FindEvenIfHidden(std::string_view name) const {
  for (const auto& object : objects_) {
    if (object->name() == name && !object->IsMarkedForDestruction()) {
      return object.get();
    }
  }
  return nullptr;
}

GameObject* Scene::FindNamedWithTag(std::string_view name, std::string_view tag) const {
  for (const auto& object : objects_) {
    if (object->name() == name && object->CompareTag(tag) && IsFindable(*object)) {
      return object.get();
    }
  }
  return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  for (const auto& object : objects_) {
    if (object->CompareTag(tag) && IsFindable(*object)) {
      return object.get();
    }
  }
  return nullptr;
}

std::vector<GameObject*> Scene::FindAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  for (const auto& object : objects_) {
    if (object->CompareTag(tag) && IsFindable(*object)) {
      found.push_back(object.get());
    }
  }
  return found;
}

// Walks depth first with a stack of its own. A hidden or marked child is not pushed, which leaves
// out everything below it as well; the root is taken without that check.
std::vector<GameObject*> Scene::SelfAndActiveDescendants(GameObject& root) const {
  std::vector<GameObject*> visited;
  std::vector<GameObject*> pending{&root};
  while (!pending.empty()) {
    GameObject* object = pending.back();
    pending.pop_back();
    visited.push_back(object);
    const auto& children = object->children();
    // Pushed in reverse so that the first child is popped first: a root with children A and B,
    // where A has a child C, gives root, A, C, B.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
      if ((*child)->activeSelf() && !(*child)->IsMarkedForDestruction()) {
        pending.push_back(*child);
      }
    }
  }
  return visited;
}

// Before loading this does nothing, as AwakeAll will wake the component; afterwards it wakes it at
// once.
void Scene::AwakeComponent(Component& component) {
  if (loaded_) {
    component.Awake();
  }
}

void Scene::AwakeAll() {
  // Set before the components are gathered and called, so that one passed to AwakeComponent during
  // another's Awake is woken there instead of being missed by the list below.
  loaded_ = true;
  std::vector<Component*> components;
  for (const auto& object : objects_) {
    for (const auto& component : object->components()) {
      components.push_back(component.get());
    }
  }
  for (Component* component : components) {
    component->Awake();
  }
}

// Components on hidden objects are passed over and stay pending until a call that finds their
// object active. Those created by a Start wait for the next call.
void Scene::StartPending() {
  std::vector<Component*> pending;
  for (const auto& object : objects_) {
    if (!IsFindable(*object)) {
      continue;
    }
    for (const auto& component : object->components()) {
      if (!component->started_ && !component->destroyed_) {
        pending.push_back(component.get());
      }
    }
  }
  for (Component* component : pending) {
    // Set before the call, so a component is never gathered again once its Start has begun.
    component->started_ = true;
    component->Start();
  }
}

void Scene::UpdateAll() {
  std::vector<Component*> running;
  for (const auto& object : objects_) {
    if (!IsFindable(*object)) {
      continue;
    }
    for (const auto& component : object->components()) {
      if (component->started_ && component->enabled && !component->destroyed_) {
        running.push_back(component.get());
      }
    }
  }
  for (Component* component : running) {
    // Checked again because an earlier Update in this pass may have destroyed this component or
    // its object.
    if (!component->destroyed_ && !component->gameObject().IsMarkedForDestruction()) {
      component->Update();
    }
  }
}

void Scene::RemoveDestroyed() {
  for (const auto& object : objects_) {
    if (object->IsMarkedForDestruction()) {
      byId_.erase(object->id());
      // Only a parent that survives needs its list of children cleared of this object; a marked
      // parent goes in the same sweep.
      if (object->parent_ != nullptr && !object->parent_->IsMarkedForDestruction()) {
        object->DetachFromParent();
      }
    } else {
      object->RemoveDestroyedComponents();
    }
  }
  // Erasing keeps the order of the remaining objects, on which the first-match lookups depend.
  std::erase_if(objects_, [](const auto& object) { return object->IsMarkedForDestruction(); });
}

}  // namespace platform
