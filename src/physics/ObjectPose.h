#pragma once
// Where a scene object stands in the world, as a physics pose: its world position and the
// rotation composed from its parents'. Objects carry rotations relative to their parents, bodies
// carry world ones; these convert between the two.

#include "host/SceneObject.h"
#include "physics/Pose.h"

namespace rodovia::physics {

Pose worldPose(SceneObject object);
// Turns the object to the pose's world rotation, under whatever parents it has, and puts it at
// the pose's position; its children go along.
void setWorldPose(SceneObject object, const Pose& pose);

}  // namespace rodovia::physics
