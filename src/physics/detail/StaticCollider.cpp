#include "physics/detail/StaticCollider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btStaticPlaneShape.h>

#include "physics/detail/Groups.h"

namespace rodovia::physics::detail {

namespace {

std::unique_ptr<btCollisionShape> makeShape(const ColliderParams& p) {
  switch (p.shape) {
    case Shape::box:
      // Bullet takes half extents: a size of 4 along x becomes 2.
      return std::make_unique<btBoxShape>(btVector3(p.size.x / 2, p.size.y / 2, p.size.z / 2));
    case Shape::sphere:
      return std::make_unique<btSphereShape>(p.radius);
    case Shape::cylinder:
      return std::make_unique<btCylinderShape>(btVector3(p.radius, p.size.y / 2, p.radius));
    case Shape::plane:
      // The plane passes through the body's origin facing its local +Y, so the pose alone places
      // it and size is ignored.
      return std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0);
  }
  return nullptr;
}

}  // namespace

StaticCollider::StaticCollider(btDynamicsWorld& world, const ColliderParams& params,
                               const btTransform& pose)
    : world_(world), shape_(makeShape(params)) {
  // Zero mass makes the body static, so no inertia is computed.
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape_.get());
  info.m_startWorldTransform = pose;
  info.m_friction = 0.8f;
  body_ = std::make_unique<btRigidBody>(info);
  world_.addRigidBody(body_.get(), kStaticGroup, kStaticMask);
}

void StaticCollider::moveTo(const btTransform& target) {
  if (!target_) {
    body_->setCollisionFlags(body_->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    body_->setActivationState(DISABLE_DEACTIVATION);
  }
  target_ = target;
}

btTransform StaticCollider::advance(btScalar share, btScalar dt) {
  const btTransform from = body_->getWorldTransform();
  if (!target_) return btTransform::getIdentity();
  btTransform to;
  to.setOrigin(from.getOrigin().lerp(target_->getOrigin(), share));
  to.setRotation(from.getRotation().slerp(target_->getRotation(), share).normalized());
  body_->setWorldTransform(to);
  body_->setInterpolationWorldTransform(to);
  // What touches it (a car on it) moves as it does.
  body_->setLinearVelocity((to.getOrigin() - from.getOrigin()) / dt);
  world_.updateSingleAabb(body_.get());
  return to * from.inverse();
}

StaticCollider::~StaticCollider() {
  // Must come before the members are destroyed, as the world holds a raw pointer to the body.
  world_.removeRigidBody(body_.get());
}

}  // namespace rodovia::physics::detail
