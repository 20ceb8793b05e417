#pragma once
// A piece of world geometry: its shape and the body that holds it in the world. It stands still
// until it is first moved; from then on it is a kinematic body (a moving platform), which the
// world carries from pose to pose over its steps, its velocity given to what it touches.

#include <memory>
#include <optional>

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

  // Where it goes over the next steps of the world.
  void moveTo(const btTransform& target);
  bool moving() const { return target_.has_value(); }
  // One step of `dt` seconds, `share` of the way left from where it stands to its target (1 on
  // the last step of a frame): returns how it moved, as the transform from its old pose to its
  // new one.
  btTransform advance(btScalar share, btScalar dt);
  const btCollisionObject* body() const { return body_.get(); }

 private:
  btDynamicsWorld& world_;
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btRigidBody> body_;
  std::optional<btTransform> target_;
};

}  // namespace rodovia::physics::detail
