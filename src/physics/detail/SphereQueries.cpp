#include "physics/detail/SphereQueries.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "physics/detail/Groups.h"

namespace rodovia::physics::detail {
namespace {

bool solidOtherThan(const btCollisionObject* object, const btCollisionObject* through) {
  return object != through && object->hasContactResponse();
}

class Sweep : public btCollisionWorld::ClosestConvexResultCallback {
 public:
  Sweep(const btVector3& from, const btVector3& to, const btCollisionObject* through)
      : ClosestConvexResultCallback(from, to), through_(through) {
    m_collisionFilterGroup = kQueryGroup;
    m_collisionFilterMask = kQueryMask;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ClosestConvexResultCallback::needsCollision(proxy) &&
           solidOtherThan(static_cast<const btCollisionObject*>(proxy->m_clientObject), through_);
  }

 private:
  const btCollisionObject* through_;
};

class Touch : public btCollisionWorld::ContactResultCallback {
 public:
  explicit Touch(const btCollisionObject* through) : through_(through) {
    m_collisionFilterGroup = kQueryGroup;
    m_collisionFilterMask = kQueryMask;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ContactResultCallback::needsCollision(proxy) &&
           solidOtherThan(static_cast<const btCollisionObject*>(proxy->m_clientObject), through_);
  }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    if (point.getDistance() < 0) touched = true;
    return 0;
  }

  bool touched = false;

 private:
  const btCollisionObject* through_;
};

}  // namespace

btScalar castSphere(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
                    btScalar radius, const btCollisionObject* through) {
  if ((to - from).length2() < btScalar(1e-12)) return 1;
  btSphereShape sphere(radius);
  Sweep sweep(from, to, through);
  const btTransform start(btQuaternion::getIdentity(), from);
  const btTransform end(btQuaternion::getIdentity(), to);
  world.convexSweepTest(&sphere, start, end, sweep, 0);
  return sweep.hasHit() ? sweep.m_closestHitFraction : 1;
}

bool sphereTouches(btCollisionWorld& world, const btVector3& centre, btScalar radius,
                   const btCollisionObject* through) {
  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), centre));
  Touch touch(through);
  world.contactTest(&probe, touch);
  return touch.touched;
}

}  // namespace rodovia::physics::detail
