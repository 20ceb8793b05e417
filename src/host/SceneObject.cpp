#include "host/SceneObject.h"

#include "host/Errors.h"
#include "host/Rotation.h"
#include "host/SceneHost.h"

namespace rodovia {

bool SceneObject::alive() const {
  return host_ != nullptr && host_->alive(id_);
}

SceneHost& SceneObject::live() const {
  if (host_ == nullptr) throw MissingReference("object reference is not set");
  if (!host_->alive(id_)) throw MissingReference("the referenced object was destroyed");
  return *host_;
}

void SceneObject::setActive(bool active) const {
  live().setActive(id_, active);
}
bool SceneObject::activeSelf() const {
  return live().activeSelf(id_);
}
bool SceneObject::activeInWorld() const {
  return live().activeInWorld(id_);
}
const std::string& SceneObject::name() const {
  return live().name(id_);
}
void SceneObject::setName(std::string name) const {
  live().setName(id_, std::move(name));
}
const std::string& SceneObject::tag() const {
  return live().tag(id_);
}
std::string SceneObject::path() const {
  return live().path(id_);
}
SceneObject SceneObject::parent() const {
  return live().parent(id_);
}
glm::vec3 SceneObject::position() const {
  return live().position(id_);
}
void SceneObject::setPosition(glm::vec3 world) const {
  live().setPosition(id_, world);
}
glm::quat SceneObject::localRotation() const {
  return live().localRotation(id_);
}
void SceneObject::setLocalRotation(glm::quat rotation) const {
  live().setLocalRotation(id_, rotation);
}
void SceneObject::rotate(glm::vec3 eulerDegrees) const {
  SceneHost& host = live();
  host.setLocalRotation(id_, host.localRotation(id_) * rotationFromEulerDegrees(eulerDegrees));
}
void SceneObject::destroy() const {
  live().destroy(id_);
}
void SceneObject::persist() const {
  live().persist(id_);
}
std::span<Component* const> SceneObject::components() const {
  return live().components(id_);
}

void SceneObject::throwNoComponent(const char* kind) const {
  throw MissingReference("object '" + path() + "' has no " + kind);
}

}  // namespace rodovia
