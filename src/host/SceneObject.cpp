/*
 * Carries out the handle operations that need more than an inline table read. They go through
 * scene(), which checks liveness before handing out the host, so an empty or dead handle throws
 * before the host sees its id.
 */
#include "host/SceneObject.h"

#include "host/Errors.h"
#include "host/Rotation.h"
#include "host/SceneHost.h"

namespace rodovia {

void SceneObject::throwNotLive() const {
  if (table_ == nullptr) throw MissingReference("object reference is not set");
  throw MissingReference("the referenced object was destroyed");
}

SceneHost& SceneObject::scene() const {
  // Called for its throw alone; it also ensures that table_ is not null on the next line.
  live();
  return *table_->host;
}

void SceneObject::setActiveChanged(bool active) const {
  scene().setActive(id_, active);
}
const std::string& SceneObject::name() const {
  return scene().name(id_);
}
void SceneObject::setName(std::string name) const {
  scene().setName(id_, std::move(name));
}
const std::string& SceneObject::tag() const {
  return scene().tag(id_);
}
std::string SceneObject::path() const {
  return scene().path(id_);
}
SceneObject SceneObject::parent() const {
  return scene().parent(id_);
}
void SceneObject::setPosition(glm::vec3 world) const {
  scene().setPosition(id_, world);
}
glm::quat SceneObject::localRotation() const {
  return scene().localRotation(id_);
}
glm::quat SceneObject::worldRotation() const {
  glm::quat rotation = localRotation();
  // Each parent's rotation goes on the left, so a child c under b under a root a ends as a * b *
  // c. The root's parent is an unset handle, which ends the walk.
  for (SceneObject p = parent(); p.isSet(); p = p.parent()) rotation = p.localRotation() * rotation;
  return rotation;
}
void SceneObject::setLocalRotation(glm::quat rotation) const {
  scene().setLocalRotation(id_, rotation);
}
void SceneObject::rotate(glm::vec3 eulerDegrees) const {
  SceneHost& host = scene();
  // Multiplying on the right turns about the object's own axes; on the left it would turn about
  // its parent's.
  host.setLocalRotation(id_, host.localRotation(id_) * rotationFromEulerDegrees(eulerDegrees));
}
void SceneObject::destroy() const {
  scene().destroy(id_);
}
void SceneObject::persist() const {
  scene().persist(id_);
}
std::span<Component* const> SceneObject::components() const {
  return scene().components(id_);
}

void SceneObject::throwNoComponent(const char* kind) const {
  throw MissingReference("object '" + path() + "' has no " + kind);
}

}  // namespace rodovia
