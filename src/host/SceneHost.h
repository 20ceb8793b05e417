#pragma once
// What the runtime offers the game about its scene. SceneObject and Component forward here; the
// engine implements it. Calls name live objects only: SceneObject checks liveness first, and
// reads liveness, active flags and world positions from the object table itself.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/Routine.h"
#include "host/SceneObject.h"

namespace rodovia {

class Log;
class Services;

class SceneHost {
 public:
  virtual ~SceneHost() = default;

  // Called only when the flag changes.
  virtual void setActive(ObjectId id, bool active) = 0;
  virtual const std::string& name(ObjectId id) const = 0;
  virtual void setName(ObjectId id, std::string name) = 0;
  virtual const std::string& tag(ObjectId id) const = 0;
  virtual std::string path(ObjectId id) const = 0;
  virtual SceneObject parent(ObjectId id) const = 0;
  virtual void setPosition(ObjectId id, glm::vec3 world) = 0;
  virtual glm::quat localRotation(ObjectId id) const = 0;
  virtual void setLocalRotation(ObjectId id, glm::quat rotation) = 0;
  virtual void destroy(ObjectId id) = 0;
  virtual void persist(ObjectId id) = 0;
  virtual std::span<Component* const> components(ObjectId id) const = 0;

  // The first object, in creation order, that carries the tag; empty when none does. Untagged
  // objects carry no tag, so the empty tag finds nothing.
  virtual SceneObject findWithTag(std::string_view tag) const = 0;
  // Every object that carries the tag, in creation order.
  virtual std::vector<SceneObject> findAllWithTag(std::string_view tag) const = 0;
  // The first component, in scene order, of the class registered as `typeName` that is active:
  // enabled, on an object active in the world. Null when there is none.
  virtual Component* findFirstActive(std::string_view typeName) const = 0;
  template <class T>
  T* findFirstActive() const {
    return dynamic_cast<T*>(findFirstActive(T::typeName));
  }

  // Runs the first step of `routine` now and keeps the rest, owned by `owner`, until it ends or
  // `owner` is destroyed. `name` (a string literal) names the routine in error lines.
  virtual void startRoutine(Component& owner, const char* name, Routine routine) = 0;

  virtual Log& log() = 0;
  // What the running game offers beyond the scene: frame time, quality, scene loads, the browser.
  virtual Services& services() = 0;
};

}  // namespace rodovia
