#pragma once
// The walking character: a capsule swept through the world each step. It climbs onto what is no
// taller than its step height, slides along anything taller, falls under gravity and lands on
// what faces up. It is not a body of the world: it stops at cars and buildings but moves none.

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include "physics/Params.h"

namespace rodovia::physics::detail {

class CharacterBody {
 public:
  CharacterBody(const CharacterParams& params, const btVector3& feet);

  void setWalk(const btVector3& direction);  // horizontal, at most unit length
  void setShown(bool shown) { shown_ = shown; }
  bool shown() const { return shown_; }
  void place(const btVector3& feet);

  void step(btCollisionWorld& world, float dt, float gravity);
  // Keeps the last place it stood on level footing. False when it has left the world.
  bool afterStep(float floorY);
  // Back where it last stood. Returns where it was lost.
  btVector3 recover();

  // What stands on `ground` goes where it goes: `moved` takes its old pose to its new one.
  void carry(const btCollisionObject* ground, const btTransform& moved);

  const btVector3& feet() const { return feet_; }
  const btQuaternion& facing() const { return facing_; }
  bool onGround() const { return grounded_; }

 private:
  struct Hit {
    bool hit = false;
    btScalar fraction = 1;
    btVector3 normal{0, 0, 0};
    btVector3 point{0, 0, 0};
    const btCollisionObject* object = nullptr;
  };
  Hit moveAlong(const btCollisionWorld& world, btVector3& centre, const btVector3& motion) const;
  void slide(const btCollisionWorld& world, btVector3& centre, btVector3 motion) const;
  void depenetrate(btCollisionWorld& world, btVector3& centre);
  // Down by `drop` (the fall and any lift of the step), or by up to `snap` more onto footing.
  // Turns `heading_` towards where it walks, by at most the turning rate over `dt`.
  void turn(btScalar dt);
  void settle(const btCollisionWorld& world, btVector3& centre, btScalar drop, btScalar snap,
              btScalar feetBefore);

  CharacterParams params_;
  btScalar halfHeight_;
  btCapsuleShape shape_;
  btCollisionObject probe_;  // the capsule for contact tests; never added to the world
  btVector3 feet_;
  btVector3 walk_{0, 0, 0};
  btScalar heading_ = 0;  // radians about +Y from +Z: the way it faces
  btQuaternion facing_ = btQuaternion::getIdentity();
  btScalar verticalSpeed_ = 0;
  bool grounded_ = false;
  bool level_ = false;  // its footing is flat, not an edge under its rounded foot
  const btCollisionObject* ground_ = nullptr;  // what it stands on, while grounded
  bool shown_ = true;
  btVector3 lastGood_;
  btVector3 lastFinite_;
};

}  // namespace rodovia::physics::detail
