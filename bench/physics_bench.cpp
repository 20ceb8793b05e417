// One 1/60 s step of a City-like physics world: the ground, thirty static boxes (buildings and
// kerbs), twenty parked cars, one car driven in circles and the character walking. Through our
// layer (PhysicsWorld), beside a bare Bullet world of the same bodies stepped directly, the way
// Bullet's own demos do it: raycast vehicles as world actions, the kinematic character
// controller on a ghost object. There every car's four wheel rays are cast each step, asleep or
// not; the third figure is the bare world with the parked cars' vehicle updates left out, the
// least a step of these bodies can cost. The layer is doing its job when it stays within 1.2x of
// that; `parked_asleep` counts the parked cars asleep after the warm-up. The fourth figure is the
// same world made of scene components and stepped by the bridge the runtime uses
// (ScenePhysics): what it adds to the layer's step is its taking in of the scene's flags and
// moves and its copying of poses back to the objects.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletDynamics/Character/btKinematicCharacterController.h>
#include <btBulletDynamicsCommon.h>

#include "engine/GameLog.h"
#include "engine/Registry.h"
#include "engine/Scene.h"
#include "engine/SceneDocument.h"
#include "engine/SceneLoader.h"
#include "physics/PhysicsWorld.h"
#include "physics/ScenePhysics.h"
#include "physics/detail/Tuning.h"

namespace {

using namespace rodovia::physics;
namespace tuning = rodovia::physics::detail;

constexpr float kDt = 1.0f / 60.0f;
constexpr float kRideHeight = 0.76f;
constexpr int kParked = 20;
// The bare world's cars keep Bullet's own tyre friction, with its usual grip and roll settings.
constexpr float kBareFrictionSlip = 2.0f;
constexpr float kBareRollInfluence = 0.1f;

struct Block {
  glm::vec3 centre, size;
};

// Ten buildings round a square, twenty kerbs along its streets.
std::vector<Block> cityBlocks() {
  std::vector<Block> blocks;
  for (int i = 0; i < 10; ++i) {
    const float x = -60.0f + 13.0f * static_cast<float>(i);
    blocks.push_back({{x, 6, (i % 2 != 0) ? 60.0f : -60.0f}, {10, 12, 10}});
  }
  for (int i = 0; i < 20; ++i) {
    const float z = -45.0f + 4.5f * static_cast<float>(i);
    blocks.push_back({{(i % 2 != 0) ? 40.0f : -40.0f, 0.075f, z}, {0.3f, 0.15f, 4}});
  }
  return blocks;
}

// Two rows of ten, as in the city's car park.
glm::vec3 parkedAt(int i) {
  return {-15.0f + 3.0f * static_cast<float>(i % 10), kRideHeight,
          -30.0f + 6.0f * static_cast<float>(i / 10)};
}
const glm::vec3 kDrivenStart{0, kRideHeight, 10};
const glm::vec3 kWalkerStart{-20, 0, 30};

// The walker turns slowly, so it walks in circles on open ground.
glm::vec2 walkAt(int frame) {
  const float a = static_cast<float>(frame) * kDt * 0.3f;
  return {std::cos(a), std::sin(a)};
}
const DriveInput kDriving{0.3f, 0.8f, false};

class LayerCity {
 public:
  LayerCity() {
    world_.addCollider({Shape::plane}, {});
    for (const Block& b : cityBlocks()) world_.addCollider({Shape::box, b.size}, {b.centre});
    for (int i = 0; i < kParked; ++i) parked_.push_back(world_.addVehicle({}, {parkedAt(i)}));
    driven_ = world_.addVehicle({}, {kDrivenStart});
    world_.setControlled(driven_, true);
    world_.setInput(driven_, kDriving);
    walker_ = world_.addCharacter({}, kWalkerStart);
    for (int i = 0; i < 5 * 60; ++i) frame();
  }
  void frame() {
    world_.setWalk(walker_, walkAt(frame_++));
    world_.step(kDt);
  }
  int parkedAsleep() const {
    int n = 0;
    for (const VehicleId id : parked_) n += world_.asleep(id) ? 1 : 0;
    return n;
  }

 private:
  PhysicsWorld world_;
  std::vector<VehicleId> parked_;
  VehicleId driven_;
  CharacterId walker_;
  int frame_ = 0;
};

// The same bodies, in Bullet directly.
class BareCity {
 public:
  explicit BareCity(bool parkedUpdates)
      : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    broadphase_.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs_);
    addStatic(std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0), btVector3(0, 0, 0));
    for (const Block& b : cityBlocks())
      addStatic(std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) / 2),
                btVector3(b.centre.x, b.centre.y, b.centre.z));
    for (int i = 0; i < kParked; ++i) {
      const glm::vec3 p = parkedAt(i);
      Car& car = addCar(btVector3(p.x, p.y, p.z));
      for (int w = 0; w < 4; ++w) car.vehicle->setBrake(VehicleParams{}.brakeForceN * kDt, w);
      if (!parkedUpdates) {
        // Settled on its springs and asleep, as the layer's parked cars are after a while.
        world_.removeAction(car.vehicle.get());
        car.body->setGravity(btVector3(0, 0, 0));
        car.body->setFlags(car.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
      }
    }
    driven_ = &addCar(btVector3(kDrivenStart.x, kDrivenStart.y, kDrivenStart.z));
    driven_->body->setActivationState(DISABLE_DEACTIVATION);
    const float lock = VehicleParams{}.maxSteerDeg * SIMD_RADS_PER_DEG;
    for (int w = 0; w < 2; ++w) driven_->vehicle->setSteeringValue(-kDriving.steer * lock, w);
    for (int w = 2; w < 4; ++w)
      driven_->vehicle->applyEngineForce(kDriving.throttle * VehicleParams{}.engineForceN, w);

    const CharacterParams c;
    capsule_ = std::make_unique<btCapsuleShape>(c.radius, c.height - 2 * c.radius);
    ghost_.setCollisionShape(capsule_.get());
    ghost_.setCollisionFlags(btCollisionObject::CF_CHARACTER_OBJECT);
    ghost_.setWorldTransform(
        btTransform(btQuaternion::getIdentity(),
                    btVector3(kWalkerStart.x, kWalkerStart.y + c.height / 2, kWalkerStart.z)));
    walker_ = std::make_unique<btKinematicCharacterController>(&ghost_, capsule_.get(),
                                                               c.stepHeight, btVector3(0, 1, 0));
    world_.addCollisionObject(&ghost_, btBroadphaseProxy::CharacterFilter,
                              btBroadphaseProxy::StaticFilter | btBroadphaseProxy::DefaultFilter);
    world_.addAction(walker_.get());
    for (int i = 0; i < 5 * 60; ++i) frame();
  }
  ~BareCity() {
    world_.removeAction(walker_.get());
    world_.removeCollisionObject(&ghost_);
    for (Car& car : cars_) {
      world_.removeAction(car.vehicle.get());  // nothing if it was never added
      world_.removeRigidBody(car.body.get());
    }
    for (auto& body : statics_) world_.removeRigidBody(body.get());
  }
  void frame() {
    const glm::vec2 d = walkAt(frame_++) * (CharacterParams{}.walkSpeed * kDt);
    walker_->setWalkDirection(btVector3(d.x, 0, d.y));
    world_.stepSimulation(kDt, 8, kDt);
  }
  int parkedAsleep() const {
    int n = 0;
    for (int i = 0; i < kParked; ++i)
      n += cars_[i].body->getActivationState() == ISLAND_SLEEPING ? 1 : 0;
    return n;
  }

 private:
  struct Car {
    std::unique_ptr<btBoxShape> box;
    std::unique_ptr<btCompoundShape> shape;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btDefaultVehicleRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
  };

  void addStatic(std::unique_ptr<btCollisionShape> shape, const btVector3& at) {
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape.get());
    info.m_startWorldTransform.setOrigin(at);
    statics_.push_back(std::make_unique<btRigidBody>(info));
    world_.addRigidBody(statics_.back().get(), btBroadphaseProxy::StaticFilter,
                        btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    shapes_.push_back(std::move(shape));
  }

  Car& addCar(const btVector3& at) {
    const VehicleParams p;
    const btVector3 half(p.size.x / 2, p.size.y / 2, p.size.z / 2);
    const btVector3 com(0, -tuning::kCentreOfMassDrop * half.y(), 0);
    Car& car = cars_.emplace_back();
    car.box = std::make_unique<btBoxShape>(half);
    car.shape = std::make_unique<btCompoundShape>();
    car.shape->addChildShape(btTransform(btQuaternion::getIdentity(), -com), car.box.get());
    btVector3 inertia;
    car.box->calculateLocalInertia(p.massKg, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(p.massKg, nullptr, car.shape.get(), inertia);
    info.m_startWorldTransform.setOrigin(at + com);
    car.body = std::make_unique<btRigidBody>(info);
    world_.addRigidBody(car.body.get());
    car.raycaster = std::make_unique<btDefaultVehicleRaycaster>(&world_);
    btRaycastVehicle::btVehicleTuning t;
    t.m_suspensionStiffness = tuning::kSuspensionStiffness;
    t.m_suspensionCompression = tuning::kDampingCompression;
    t.m_suspensionDamping = tuning::kDampingRelaxation;
    t.m_maxSuspensionTravelCm = p.suspensionRest * 80;
    t.m_frictionSlip = kBareFrictionSlip;
    t.m_maxSuspensionForce = p.massKg * 9.81f * 2;
    car.vehicle = std::make_unique<btRaycastVehicle>(t, car.body.get(), car.raycaster.get());
    car.vehicle->setCoordinateSystem(0, 1, 2);
    const btScalar front = half.z() * tuning::kCornerWheelbaseShare;
    const btVector3 corners[4] = {{half.x(), -half.y(), front},
                                  {-half.x(), -half.y(), front},
                                  {half.x(), -half.y(), -front},
                                  {-half.x(), -half.y(), -front}};
    for (int w = 0; w < 4; ++w) {
      const btVector3 hardPoint = corners[w] + btVector3(0, p.suspensionRest, 0) - com;
      car.vehicle
          ->addWheel(hardPoint, btVector3(0, -1, 0), btVector3(-1, 0, 0), p.suspensionRest,
                     p.wheelRadius, t, w < 2)
          .m_rollInfluence = kBareRollInfluence;
    }
    world_.addAction(car.vehicle.get());
    return car;
  }

  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  btGhostPairCallback ghostPairs_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btRigidBody>> statics_;
  std::vector<Car> cars_;
  Car* driven_ = nullptr;
  std::unique_ptr<btCapsuleShape> capsule_;
  btPairCachingGhostObject ghost_;
  std::unique_ptr<btKinematicCharacterController> walker_;
  int frame_ = 0;
};

// The same bodies as objects of a scene, stepped through the runtime's bridge.
class SceneCity {
 public:
  SceneCity() : scene_(log_) {
    addHostComponents(registry_);
    const rodovia::ParsedScene parsed = parseScene(json(), "City.json", "City", registry_);
    if (!parsed.problems.empty()) {
      std::cerr << "physics_bench: " << parsed.problems.front().text() << "\n";
      std::exit(1);
    }
    instantiate(parsed.document, scene_, registry_);
    physics_.sceneReplaced(scene_);
    for (int i = 0; i < 5 * 60; ++i) frame();
  }
  void frame() {
    const rodovia::Controls controls{kDriving.throttle, kDriving.steer, false, walkAt(frame_++)};
    physics_.step(scene_, controls, kDt);
  }
  int parkedAsleep() const {
    int n = 0;
    // The parked cars are the world's first vehicles, in scene order, none ever removed.
    for (int i = 0; i < kParked; ++i)
      n += physics_.world().asleep(VehicleId{static_cast<std::uint32_t>(i), 0}) ? 1 : 0;
    return n;
  }

 private:
  static std::string at(const glm::vec3& p) {
    return "[" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) +
           "]";
  }
  static std::string json() {
    std::string objects = R"({"name": "Ground", "components": [{"type": "Collider",
        "fields": {"shape": "plane"}}]})";
    int n = 0;
    for (const Block& b : cityBlocks())
      objects += R"(, {"name": "Block)" + std::to_string(n++) + R"(", "position": )" +
                 at(b.centre) + R"(, "components": [{"type": "Collider", "fields": {"size": )" +
                 at(b.size) + "}}]}";
    // The parked cars first, so that they are the world's vehicles 0 to 19.
    for (int i = 0; i < kParked; ++i)
      objects += R"(, {"name": "Parked)" + std::to_string(i) + R"(", "position": )" +
                 at(parkedAt(i)) +
                 R"(, "components": [{"type": "VehicleController", "enabled": false},
                     {"type": "Body"}]})";
    objects += R"(, {"name": "Driven", "position": )" + at(kDrivenStart) +
               R"(, "components": [{"type": "VehicleController"}, {"type": "Body"}]})";
    objects += R"(, {"name": "Walker", "position": )" + at(kWalkerStart) +
               R"(, "components": [{"type": "CharacterMotor"}, {"type": "Body"}]})";
    return R"({"objects": [)" + objects + "]}";
  }

  rodovia::Registry registry_;
  rodovia::GameLog log_;
  rodovia::Scene scene_;
  ScenePhysics physics_;
  int frame_ = 0;
};

template <class City>
void run(benchmark::State& state, City& city) {
  for (auto _ : state) city.frame();
  state.counters["parked_asleep"] = city.parkedAsleep();
}

void BM_CityStepLayer(benchmark::State& state) {
  LayerCity city;
  run(state, city);
}
void BM_CityStepBareBullet(benchmark::State& state) {
  BareCity city(true);
  run(state, city);
}
void BM_CityStepBareBulletParkedLeftOut(benchmark::State& state) {
  BareCity city(false);
  run(state, city);
}

void BM_CityStepScene(benchmark::State& state) {
  SceneCity city;
  run(state, city);
}

BENCHMARK(BM_CityStepLayer);
BENCHMARK(BM_CityStepBareBullet);
BENCHMARK(BM_CityStepBareBulletParkedLeftOut);
BENCHMARK(BM_CityStepScene);

}  // namespace

BENCHMARK_MAIN();
