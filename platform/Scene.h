#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/GameObject.h"

namespace platform {

class Engine;

// The objects of one loaded scene. Lookups see only live objects: an object marked for
// destruction is gone for them at once and is removed at the end of the frame. Lookups by name
// or tag see only objects active in the hierarchy; lookups by handle see every live object.
class Scene {
 public:
  explicit Scene(Engine& engine);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  [[nodiscard]] Engine& engine() const { return *engine_; }

  // An object created under a parent marked for destruction is marked too (see SetParent).
  GameObject& CreateObject(std::string name, Vector3 position = {}, GameObject* parent = nullptr);
  // A template lives outside the scene: it is never found, updated or drawn; copies of it are.
  GameObject& CreateTemplate(std::string name);
  // Copies `original` with its components and children to a world position under `parent`.
  GameObject& Instantiate(const GameObject& original, Vector3 position, GameObject* parent);

  // Marks the object and its descendants; they are removed at the end of the frame.
  void Destroy(GameObject& object);
  // Marks one component; it is removed at the end of the frame.
  void Destroy(Component& component);

  [[nodiscard]] GameObject* Find(std::string_view name) const;
  [[nodiscard]] GameObject* Find(ObjectId id) const;
  // Shows or hides the live object with this handle; nothing when there is none.
  void SetActive(ObjectId id, bool active) const;
  // The live object of this name, shown or hidden (panels are looked up so).
  [[nodiscard]] GameObject* FindEvenIfHidden(std::string_view name) const;
  [[nodiscard]] GameObject* FindWithTag(std::string_view tag) const;
  // The active object of this name that carries this tag.
  [[nodiscard]] GameObject* FindNamedWithTag(std::string_view name, std::string_view tag) const;
  [[nodiscard]] std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
  // The object followed by its active descendants, each before its own children.
  [[nodiscard]] std::vector<GameObject*> SelfAndActiveDescendants(GameObject& root) const;

  // The first component of type T on an object active in the hierarchy.
  template <class T>
  [[nodiscard]] T* FindComponent() const {
    for (const auto& object : objects_) {
      if (IsFindable(*object)) {
        if (T* component = object->GetComponent<T>(); component != nullptr) {
          return component;
        }
      }
    }
    return nullptr;
  }

  template <class T>
  [[nodiscard]] std::vector<T*> FindComponents() const {
    std::vector<T*> found;
    for (const auto& object : objects_) {
      if (IsFindable(*object)) {
        for (const auto& component : object->components()) {
          if (auto* typed = dynamic_cast<T*>(component.get()); typed != nullptr && !component->IsDestroyed()) {
            found.push_back(typed);
          }
        }
      }
    }
    return found;
  }

  // Something drawn from the game time (a panel opening or closing) moves until then, so that
  // frames until then may differ although nothing in the scene changes.
  void NoticeDrawnMotionUntil(double time);
  [[nodiscard]] double drawnMotionEnd() const { return drawnMotionEnd_; }

  // Every object of the scene in creation order, marked ones included.
  [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  // Lifecycle steps, run by the engine.
  void AwakeAll();
  void StartPending();
  void UpdateAll();
  void RemoveDestroyed();

 private:
  friend class GameObject;

  [[nodiscard]] static bool IsFindable(const GameObject& object) {
    return !object.IsMarkedForDestruction() && object.activeInHierarchy();
  }
  GameObject& NewObject(std::string name, std::vector<std::unique_ptr<GameObject>>& store);
  GameObject& CopyTree(const GameObject& original, GameObject* parent, Vector3 offset);
  void AwakeComponent(Component& component);
  [[nodiscard]] bool IsLoaded() const { return loaded_; }

  Engine* engine_;
  bool loaded_ = false;
  double drawnMotionEnd_ = 0;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<std::unique_ptr<GameObject>> templates_;
  std::unordered_map<ObjectId, GameObject*> byId_;
};

}  // namespace platform
