#pragma once
// A handle to one object of the scene. Handles are small values: an index into the scene's storage
// and the generation of that slot, so a handle to a destroyed object is detectably dead and never
// followed. Every operation on an empty or dead handle throws MissingReference.

#include <cstdint>
#include <span>
#include <string>
#include <typeinfo>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace rodovia {

class Component;
class SceneHost;

struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 never names a live object
  bool operator==(const ObjectId&) const = default;
};

class SceneObject {
 public:
  SceneObject() = default;
  SceneObject(SceneHost* host, ObjectId id) : host_(host), id_(id) {}

  // Holds a handle at all (it may still be dead).
  bool isSet() const { return host_ != nullptr; }
  // Holds a handle to an object that exists now.
  bool alive() const;
  explicit operator bool() const { return alive(); }

  void setActive(bool active) const;
  bool activeSelf() const;
  // Active in the world: its own flag and every parent's flag are set.
  bool activeInWorld() const;

  const std::string& name() const;
  void setName(std::string name) const;
  const std::string& tag() const;
  // Names from the root, joined by '/'.
  std::string path() const;
  SceneObject parent() const;

  // World position; setting it keeps the rotation and moves the children along.
  glm::vec3 position() const;
  void setPosition(glm::vec3 world) const;
  // Rotation relative to the parent.
  glm::quat localRotation() const;
  void setLocalRotation(glm::quat rotation) const;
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

  SceneHost* host() const { return host_; }
  ObjectId id() const { return id_; }
  bool operator==(const SceneObject& other) const = default;

 private:
  SceneHost& live() const;
  [[noreturn]] void throwNoComponent(const char* kind) const;

  SceneHost* host_ = nullptr;
  ObjectId id_{};
};

}  // namespace rodovia
