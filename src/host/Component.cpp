/*
 * Forwards a component's protected calls to the scene host of its object, looked up afresh on each
 * call, so the component stores no host pointer itself.
 */
#include "host/Component.h"

#include <utility>

#include "host/Errors.h"
#include "host/SceneHost.h"

namespace rodovia {
namespace {

// A null host becomes a MissingReference here, before any caller can dereference it.
SceneHost& hostOf(const SceneObject& object) {
  if (object.host() == nullptr) throw MissingReference("component is not attached to a scene");
  return *object.host();
}

}  // namespace

Log& Component::log() const {
  return hostOf(object_).log();
}

Services& Component::services() const {
  return hostOf(object_).services();
}

SceneObject Component::findWithTag(std::string_view tag) const {
  return hostOf(object_).findWithTag(tag);
}

std::vector<SceneObject> Component::findAllWithTag(std::string_view tag) const {
  return hostOf(object_).findAllWithTag(tag);
}

void Component::startRoutine(const char* name, Routine routine) {
  hostOf(object_).startRoutine(*this, name, std::move(routine));
}

}  // namespace rodovia
