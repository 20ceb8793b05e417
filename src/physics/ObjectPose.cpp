/*
 * Converts between an object's parent-relative rotation and the world pose that physics uses.
 */
#include "physics/ObjectPose.h"

namespace rodovia::physics {

Pose worldPose(SceneObject object) {
  return {object.position(), object.worldRotation()};
}

void setWorldPose(SceneObject object, const Pose& pose) {
  const SceneObject parent = object.parent();
  // Takes the parent's turn out: under a parent at 90° yaw, a world yaw of 120° becomes a local
  // 30°.
  const glm::quat local =
      parent.isSet() ? glm::inverse(parent.worldRotation()) * pose.rotation : pose.rotation;
  object.setLocalRotation(glm::normalize(local));
  object.setPosition(pose.position);
}

}  // namespace rodovia::physics
