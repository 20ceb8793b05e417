#pragma once
// A sphere swept or set down among the world's static geometry and cars, for the cameras: how
// far it gets, and whether it overlaps anything. Triggers (no contact response) and the one
// object passed through (the car a camera follows) are no obstacle.

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

namespace rodovia::physics::detail {

// The fraction (0..1) of the way from `from` to `to` the sphere travels before it touches.
btScalar castSphere(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
                    btScalar radius, const btCollisionObject* through);
bool sphereTouches(btCollisionWorld& world, const btVector3& centre, btScalar radius,
                   const btCollisionObject* through);

}  // namespace rodovia::physics::detail
