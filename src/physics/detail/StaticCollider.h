#pragma once
// A piece of static world geometry: its shape and the fixed body that holds it in the world.

#include <memory>

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletDynamics/Dynamics/btDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "physics/Params.h"

namespace rodovia::physics::detail {

class StaticCollider {
 public:
  StaticCollider(btDynamicsWorld& world, const ColliderParams& params, const btTransform& pose);
  ~StaticCollider();
  StaticCollider(const StaticCollider&) = delete;
  StaticCollider& operator=(const StaticCollider&) = delete;

 private:
  btDynamicsWorld& world_;
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btRigidBody> body_;
};

}  // namespace rodovia::physics::detail
