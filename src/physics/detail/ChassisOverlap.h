#pragma once
// Which car's chassis a box would sink into: asked before a car is added, so that cars are never
// stacked inside each other (every pair of them in one place is a contact Bullet works through
// at every step: two thousand cars there took gigabytes and seconds a frame).

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

namespace rodovia::physics::detail {

// The chassis of a vehicle that a box of `halfExtents` at `pose` overlaps by more than
// `tolerance` (cars parked side by side may touch), or nothing.
const btCollisionObject* chassisInside(btCollisionWorld& world, const btTransform& pose,
                                       const btVector3& halfExtents, btScalar tolerance);

}  // namespace rodovia::physics::detail
