#include "physics/ObjectPose.h"

namespace rodovia::physics {

glm::quat worldRotation(SceneObject object) {
  glm::quat rotation = object.localRotation();
  for (SceneObject p = object.parent(); p.isSet(); p = p.parent())
    rotation = p.localRotation() * rotation;
  return rotation;
}

Pose worldPose(SceneObject object) {
  return {object.position(), worldRotation(object)};
}

void setWorldPose(SceneObject object, const Pose& pose) {
  const SceneObject parent = object.parent();
  const glm::quat local =
      parent.isSet() ? glm::inverse(worldRotation(parent)) * pose.rotation : pose.rotation;
  object.setLocalRotation(glm::normalize(local));
  object.setPosition(pose.position);
}

}  // namespace rodovia::physics
