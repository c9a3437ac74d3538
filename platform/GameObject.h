#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Vector3.h"

namespace platform {

class Scene;

using ObjectId = std::uint64_t;
inline constexpr ObjectId kNoObject = 0;

// A named, tagged object of the scene with a world position, a parent and ordered children.
// Positions are kept in world coordinates; moving an object carries its descendants.
class GameObject {
 public:
  GameObject(Scene& scene, ObjectId id, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  [[nodiscard]] ObjectId id() const { return id_; }
  [[nodiscard]] Scene& scene() const { return *scene_; }

  [[nodiscard]] const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  [[nodiscard]] const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  [[nodiscard]] bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  [[nodiscard]] bool activeSelf() const { return active_; }
  // Active itself and every parent up to the root active too.
  [[nodiscard]] bool activeInHierarchy() const;
  void SetActive(bool active);

  [[nodiscard]] Vector3 position() const { return position_; }
  // Moves the object to a world position; its descendants keep their offsets from it.
  void SetPosition(Vector3 position);
  void Translate(Vector3 offset);
  [[nodiscard]] Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 scale);
  // The product of the local scales of the object and all its parents (x and y; z is 1).
  [[nodiscard]] Vector3 worldScale() const;

  [[nodiscard]] GameObject* parent() const { return parent_; }
  [[nodiscard]] const std::vector<GameObject*>& children() const { return children_; }
  // Attaches under `parent` (none: a root) as its last child, keeping the world position.
  // Attached under an object marked for destruction, the object (with its descendants) is
  // marked too and goes with it at the end of the frame.
  void SetParent(GameObject* parent);
  [[nodiscard]] bool IsDescendantOf(const GameObject& ancestor) const;

  [[nodiscard]] bool IsMarkedForDestruction() const { return markedForDestruction_; }

  template <class T, class... Arguments>
  T& AddComponent(Arguments&&... arguments) {
    auto component = std::make_unique<T>(std::forward<Arguments>(arguments)...);
    T& added = *component;
    Adopt(std::move(component));
    return added;
  }

  // The first live component of type T on this object, or none.
  template <class T>
  [[nodiscard]] T* GetComponent() const {
    for (const auto& component : components_) {
      if (auto* typed = dynamic_cast<T*>(component.get()); typed != nullptr && !component->IsDestroyed()) {
        return typed;
      }
    }
    return nullptr;
  }

  // The first live component of type T, which this object must carry. A missing one is a fault
  // of the game: it is reported on standard error and the program ends at once, in every build.
  template <class T>
  [[nodiscard]] T& RequireComponent() const {
    T* component = GetComponent<T>();
    if (component == nullptr) {
      FailMissingComponent(typeid(T).name());
    }
    return *component;
  }

  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;

  [[noreturn]] void FailMissingComponent(const char* typeName) const;
  void Adopt(std::unique_ptr<Component> component);
  void DetachFromParent();
  void MarkForDestruction();
  void RemoveDestroyedComponents();

  Scene* scene_;
  ObjectId id_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool active_ = true;
  bool markedForDestruction_ = false;
  Vector3 position_;
  Vector3 localScale_{1, 1, 1};
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace platform
