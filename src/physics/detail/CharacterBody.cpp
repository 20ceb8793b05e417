#include "physics/detail/CharacterBody.h"

#include <algorithm>
#include <cmath>

#include "physics/detail/Groups.h"
#include "physics/detail/Tuning.h"

namespace rodovia::physics::detail {

namespace {

const btVector3 kUp(0, 1, 0);

bool finite(const btVector3& v) {
  return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

btTransform at(const btVector3& centre) {
  return btTransform(btQuaternion::getIdentity(), centre);
}

// The first thing the capsule would run into along its motion. Surfaces it is moving away from
// or along are no obstacle: that is what lets it leave a wall it touches and walk on the ground.
class Sweep : public btCollisionWorld::ClosestConvexResultCallback {
 public:
  explicit Sweep(const btVector3& motion)
      : ClosestConvexResultCallback(btVector3(0, 0, 0), motion), motion_(motion) {
    m_collisionFilterGroup = kQueryGroup;
    m_collisionFilterMask = kQueryMask;
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool worldNormal) override {
    if (!result.m_hitCollisionObject->hasContactResponse()) return 1;
    const btVector3 normal =
        worldNormal
            ? result.m_hitNormalLocal
            : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    // Bullet's normals carry rounding: a wall beside a capsule moving up along it can come back
    // facing very slightly against the motion. Only a surface faced by more than a grazing
    // angle stops it; a graze lets it in by a hair, which the next step's push-out undoes.
    if (normal.dot(motion_) > -kGrazing * motion_.length()) return 1;
    return ClosestConvexResultCallback::addSingleResult(result, worldNormal);
  }

 private:
  btVector3 motion_;
};

// The deepest overlap of the capsule with anything solid, as the push that ends it.
class Overlap : public btCollisionWorld::ContactResultCallback {
 public:
  explicit Overlap(const btCollisionObject& self) : self_(self) {
    m_collisionFilterGroup = kQueryGroup;
    m_collisionFilterMask = kQueryMask;
  }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    const btScalar depth = -point.getDistance();
    const btCollisionObject* other =
        a->getCollisionObject() == &self_ ? b->getCollisionObject() : a->getCollisionObject();
    if (depth <= deepest || !other->hasContactResponse()) return 0;
    deepest = depth;
    // The normal points from the second object towards the first.
    push = a->getCollisionObject() == &self_ ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
    return 0;
  }

  btScalar deepest = 0;
  btVector3 push{0, 0, 0};

 private:
  const btCollisionObject& self_;
};

}  // namespace

CharacterBody::CharacterBody(const CharacterParams& params, const btVector3& feet)
    : params_(params),
      halfHeight_(params.height / 2),
      shape_(params.radius, params.height - 2 * params.radius),
      feet_(feet),
      lastGood_(feet),
      lastFinite_(feet) {
  probe_.setCollisionShape(&shape_);
}

void CharacterBody::setWalk(const btVector3& direction) {
  walk_ = direction;
}

void CharacterBody::turn(btScalar dt) {
  if (walk_.length2() <= btScalar(1e-8)) return;
  const btScalar wanted = std::atan2(walk_.x(), walk_.z());
  // The shorter way round, in (-pi, pi].
  btScalar left = std::remainder(wanted - heading_, btScalar(2 * SIMD_PI));
  const btScalar most = kTurnRadiansPerSecond * dt;
  left = std::clamp(left, -most, most);
  heading_ = std::remainder(heading_ + left, btScalar(2 * SIMD_PI));
  facing_ = btQuaternion(kUp, heading_);
}

void CharacterBody::carry(const btCollisionObject* ground, const btTransform& moved) {
  if (!shown_ || !grounded_ || ground_ != ground) return;
  feet_ = moved * feet_;
}

void CharacterBody::place(const btVector3& feet) {
  feet_ = feet;
  verticalSpeed_ = 0;
  grounded_ = false;
  ground_ = nullptr;
  lastGood_ = feet;
  lastFinite_ = feet;
}

CharacterBody::Hit CharacterBody::moveAlong(const btCollisionWorld& world, btVector3& centre,
                                            const btVector3& motion) const {
  const btScalar length = motion.length();
  if (length < btScalar(1e-6)) return {};
  Sweep sweep(motion);
  world.convexSweepTest(&shape_, at(centre), at(centre + motion), sweep, 0);
  if (!sweep.hasHit()) {
    centre += motion;
    return {};
  }
  // Stop short by the skin, so the next sweep starts clear of what this one touched.
  const btScalar travel = std::max<btScalar>(0, sweep.m_closestHitFraction * length - kSkin);
  centre += motion * (travel / length);
  return {true, sweep.m_closestHitFraction, sweep.m_hitNormalWorld, sweep.m_hitPointWorld,
          sweep.m_hitCollisionObject};
}

void CharacterBody::slide(const btCollisionWorld& world, btVector3& centre,
                          btVector3 motion) const {
  btVector3 firstWall(0, 0, 0);
  for (int i = 0; i < kSlideIterations && motion.length2() > btScalar(1e-10); ++i) {
    const Hit hit = moveAlong(world, centre, motion);
    if (!hit.hit) return;
    // Walls are met as upright: what is left of the motion runs along the wall, level, so
    // sloping faces are not climbed.
    btVector3 wall(hit.normal.x(), 0, hit.normal.z());
    if (wall.length2() < btScalar(1e-6)) return;
    wall.normalize();
    motion *= 1 - hit.fraction;
    motion -= wall * motion.dot(wall);
    // Into a corner: sliding along the second wall would push back into the first.
    if (i > 0 && motion.dot(firstWall) < 0) return;
    if (i == 0) firstWall = wall;
  }
}

void CharacterBody::depenetrate(btCollisionWorld& world, btVector3& centre) {
  // Something moved into the capsule (a car placed or driven onto it): step out of it.
  for (int i = 0; i < 4; ++i) {
    probe_.setWorldTransform(at(centre));
    Overlap overlap(probe_);
    world.contactTest(&probe_, overlap);
    if (overlap.deepest < kSkin / 2) return;
    centre += overlap.push * (overlap.deepest + kSkin);
  }
}

void CharacterBody::step(btCollisionWorld& world, float dt, float gravity) {
  if (!shown_) return;
  btVector3 centre = feet_ + kUp * halfHeight_;
  depenetrate(world, centre);

  turn(dt);
  btScalar raised = 0;
  const btVector3 move = walk_ * (params_.walkSpeed * dt);
  if (move.length2() > 0) {
    // Lift by the step height first: a kerb is then passed over, a wall still stops it.
    if (grounded_ && params_.stepHeight > 0) {
      const btScalar before = centre.y();
      moveAlong(world, centre, kUp * params_.stepHeight);
      raised = centre.y() - before;
    }
    slide(world, centre, move);
  }

  verticalSpeed_ = grounded_ ? 0 : std::max<btScalar>(verticalSpeed_ - gravity * dt, -kFallSpeed);
  const btScalar fall = -verticalSpeed_ * dt;
  // On the ground it reaches down one step further, to follow kerbs and slopes down.
  const btScalar snap = grounded_ ? params_.stepHeight + kSkin : 0;
  settle(world, centre, raised + fall, snap, feet_.y());
  feet_ = centre - kUp * halfHeight_;
}

void CharacterBody::settle(const btCollisionWorld& world, btVector3& centre, btScalar drop,
                           btScalar snap, btScalar feetBefore) {
  btVector3 motion = -kUp * (drop + snap);
  grounded_ = false;
  level_ = false;
  ground_ = nullptr;
  for (int i = 0; i < kSlideIterations && motion.length2() > btScalar(1e-10); ++i) {
    btVector3 probe = centre;
    const Hit hit = moveAlong(world, probe, motion);
    if (!hit.hit) {
      // Nothing within reach: it falls, by the drop alone.
      centre += motion * (i == 0 ? drop / (drop + snap) : 1);
      return;
    }
    centre = probe;
    verticalSpeed_ = 0;
    // It stands on what is under its rounded foot and no higher than a step above where its
    // feet were: the ground, a roof, the edge of a kerb it is stepping onto. An edge at its side,
    // or a taller one it leans on, is no footing: it slides down off it.
    if (hit.normal.y() >= kFootingCos && hit.point.y() <= feetBefore + params_.stepHeight + kSkin) {
      grounded_ = true;
      level_ = hit.normal.y() >= kLevelCos;
      ground_ = hit.object;
      return;
    }
    motion *= 1 - hit.fraction;
    motion -= hit.normal * motion.dot(hit.normal);
  }
}

bool CharacterBody::afterStep(float floorY) {
  if (!finite(feet_)) return false;
  lastFinite_ = feet_;
  if (feet_.y() < floorY) return false;
  // Not from a foot on an edge, where it may be about to slip off.
  if (grounded_ && level_) lastGood_ = feet_;
  return true;
}

btVector3 CharacterBody::recover() {
  const btVector3 lost = lastFinite_;
  const btVector3 back = lastGood_;
  place(back);
  return lost;
}

}  // namespace rodovia::physics::detail
