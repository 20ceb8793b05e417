#include "physics/detail/ChassisOverlap.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include "physics/detail/Groups.h"

namespace rodovia::physics::detail {
namespace {

// Vehicles only: static geometry does not collide with a parked car's wheels, which are rays.
class Inside : public btCollisionWorld::ContactResultCallback {
 public:
  explicit Inside(btScalar tolerance) : tolerance_(tolerance) {
    m_collisionFilterGroup = kQueryGroup;
    m_collisionFilterMask = kVehicleGroup;
  }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    if (found == nullptr && point.getDistance() < -tolerance_)
      found = a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
    return 0;
  }

  const btCollisionObject* probe = nullptr;
  const btCollisionObject* found = nullptr;

 private:
  btScalar tolerance_;
};

}  // namespace

const btCollisionObject* chassisInside(btCollisionWorld& world, const btTransform& pose,
                                       const btVector3& halfExtents, btScalar tolerance) {
  btBoxShape box(halfExtents);
  btCollisionObject probe;
  probe.setCollisionShape(&box);
  probe.setWorldTransform(pose);
  Inside inside(tolerance);
  inside.probe = &probe;
  world.contactTest(&probe, inside);
  return inside.found;
}

}  // namespace rodovia::physics::detail
