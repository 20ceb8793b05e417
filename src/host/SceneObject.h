#pragma once
// A handle to one object of the scene. Handles are small values: a pointer to the scene's object
// table, a slot index and the generation of that slot, so a handle to a destroyed object is
// detectably dead and never followed. Every operation on an empty or dead handle throws
// MissingReference. What every frame reads (liveness, active flags, world position) is read
// inline from the table; everything else goes to the scene.

#include <span>
#include <string>
#include <typeinfo>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "host/ObjectTable.h"

namespace rodovia {

class Component;
class SceneHost;

class SceneObject {
 public:
  SceneObject() = default;
  SceneObject(ObjectTable* table, ObjectId id) : table_(table), id_(id) {}

  // Holds a handle at all (it may still be dead).
  bool isSet() const { return table_ != nullptr; }
  // Holds a handle to an object that exists now.
  bool alive() const { return table_ != nullptr && table_->alive(id_); }
  explicit operator bool() const { return alive(); }

  // Setting the flag it already has costs nothing.
  void setActive(bool active) const {
    if (live().selfActive != (active ? 1 : 0)) setActiveChanged(active);
  }
  bool activeSelf() const { return live().selfActive != 0; }
  // Active in the world: its own flag and every parent's flag are set.
  bool activeInWorld() const { return live().worldActive != 0; }

  const std::string& name() const;
  void setName(std::string name) const;
  const std::string& tag() const;
  // Names from the root, joined by '/'.
  std::string path() const;
  SceneObject parent() const;

  // World position; setting it keeps the rotation and moves the children along.
  // The reference stays valid until the next object is created; copy it to keep it longer.
  const glm::vec3& position() const { return live().worldPosition; }
  void setPosition(glm::vec3 world) const;
  // Rotation relative to the parent.
  glm::quat localRotation() const;
  void setLocalRotation(glm::quat rotation) const;
  // Rotation in the world: its own after its parents'.
  glm::quat worldRotation() const;
  // Turns by Euler angles in degrees about the object's own axes.
  void rotate(glm::vec3 eulerDegrees) const;

  // Carried out at the end of the frame, with the object's children and components.
  void destroy() const;
  // Keep this object (and its children) when the next scene is loaded.
  void persist() const;

  std::span<Component* const> components() const;
  // The first component of kind T, or nullptr.
  template <class T>
  T* findComponent() const {
    for (Component* c : components())
      if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  // The first component of kind T; throws MissingReference when there is none.
  template <class T>
  T& getComponent() const {
    if (T* t = findComponent<T>()) return *t;
    throwNoComponent(T::typeName);
  }

  SceneHost* host() const { return table_ != nullptr ? table_->host : nullptr; }
  ObjectId id() const { return id_; }
  bool operator==(const SceneObject& other) const = default;

 private:
  const HotSlot& live() const {
    if (table_ == nullptr) throwNotLive();
    const HotSlot& slot = table_->slots[id_.index];
    if (slot.generation != id_.generation) throwNotLive();
    return slot;
  }
  SceneHost& scene() const;
  void setActiveChanged(bool active) const;
  [[noreturn]] void throwNotLive() const;
  [[noreturn]] void throwNoComponent(const char* kind) const;

  ObjectTable* table_ = nullptr;
  ObjectId id_{};
};

}  // namespace rodovia
