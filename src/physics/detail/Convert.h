#pragma once
// Between the game's glm types and Bullet's. Both are right-handed with +Y up, so nothing
// changes but the types.

#include <LinearMath/btTransform.h>

#include "physics/Pose.h"

namespace rodovia::physics::detail {

inline btVector3 toBt(const glm::vec3& v) {
  return {v.x, v.y, v.z};
}
inline glm::vec3 toGlm(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(const glm::quat& q) {
  return {q.x, q.y, q.z, q.w};
}
inline glm::quat toGlm(const btQuaternion& q) {
  return {q.w(), q.x(), q.y(), q.z()};
}
inline btTransform toBt(const Pose& pose) {
  return btTransform(toBt(glm::normalize(pose.rotation)), toBt(pose.position));
}
inline Pose toPose(const btTransform& t) {
  return {toGlm(t.getOrigin()), toGlm(t.getRotation())};
}

}  // namespace rodovia::physics::detail
