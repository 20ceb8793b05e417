#pragma once
// The physics of the runtime's scene: one PhysicsWorld a scene, built from the scene's Collider,
// VehicleController and CharacterMotor components and kept in step with them every frame.
//
// Before the world steps, what the scene changed is taken in: a collider is solid while it is
// enabled and its object is active; a car is in the world while its object is active (coming
// back at rest where its object stands), controlled while its controller is enabled too, else
// parked under its brakes; the character walks while it is shown (enabled, object active) and,
// shown again, stands at rest where its object is. An object that someone else moved since the
// bridge last put it (game code, a scenario's move) takes its body along, at rest. After the
// step the cars' and the character's objects follow their bodies, and the wheel children turn
// with the wheels. A body that left the world and was put back becomes an error line naming its
// object. A collider below an AnimationController is a moving platform: the world carries it to
// where the animation put it over the frame's steps, and the character standing on it with it.
// Nothing of Bullet shows here: the bridge speaks to the layer's own headers.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Simulation.h"
#include "physics/Params.h"
#include "physics/PhysicsWorld.h"

namespace rodovia {
class CharacterMotor;
class Collider;
class Component;
class Log;
class VehicleController;
}  // namespace rodovia

namespace rodovia::physics {

class ScenePhysics final : public Simulation {
 public:
  explicit ScenePhysics(const WorldSettings& settings = {});
  ~ScenePhysics() override;
  ScenePhysics(const ScenePhysics&) = delete;
  ScenePhysics& operator=(const ScenePhysics&) = delete;

  void sceneReplaced(Scene& scene) override;
  void objectsAdded(Scene& scene) override;
  void step(Scene& scene, const Controls& controls, float frameSeconds) override;
  void placed(SceneObject object) override;
  std::optional<float> speed(SceneObject object) const override;
  std::optional<DrawnPose> drawnPose(SceneObject object) const override;
  float castSphere(glm::vec3 from, glm::vec3 to, float radius, SceneObject through) const override;
  bool sphereTouches(glm::vec3 centre, float radius, SceneObject through) const override;

  // The world itself, for tests and benchmarks.
  const PhysicsWorld& world() const { return world_; }

 private:
  // Where the bridge last left an object, as the object reads back: a change shows a move by
  // someone else.
  struct Where {
    glm::vec3 position{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  };
  struct Solid {
    SceneObject object;
    const Collider* collider = nullptr;
    std::optional<ColliderId> id;
    bool refused = false;
    // Below an AnimationController: a moving platform, moved rather than built again.
    bool animated = false;
    Pose placed;  // its world pose as the world last had it
    Where at;
  };
  struct Car {
    SceneObject object;
    const VehicleController* controller = nullptr;
    bool hasWheels = false;  // all four wheel children
    std::array<SceneObject, kWheels> wheels{};
    std::array<glm::quat, kWheels> wheelRest{};  // their rotations in the scene, before turning
    // Their places in the scene, the springs unloaded: where the wheels hang from whenever the
    // car is built again, wherever the children were last moved with the wheels.
    std::array<glm::vec3, kWheels> wheelPlace{};
    std::optional<VehicleId> id;
    bool refused = false;
    bool waiting = false;  // for its place, inside another car, to be clear; told once
    bool controlled = false;
    Pose lastPose;
    Where at;
  };
  struct Walker {
    SceneObject object;
    const CharacterMotor* motor = nullptr;
    std::optional<CharacterId> id;
    bool shown = true;
    glm::quat facing{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 before{0.0f};  // the feet before this frame's steps
    float speed = 0.0f;
    Where at;
  };

  static Where where(SceneObject object);
  // The body of a car's object, when it has one in the world.
  std::optional<VehicleId> vehicleOf(SceneObject object) const;
  bool movedSince(SceneObject object, const Where& at) const;

  // Takes the bodies of destroyed objects out of the world.
  void prune();
  // Bodies for the components of the scene not yet known; forgets the destroyed ones.
  void track(Scene& scene);
  void trackOne(Log& log, const Component& component);

  void sync(Log& log, Solid& solid);
  void sync(Log& log, Car& car);
  void sync(Walker& walker);
  void report(Log& log);
  void copyOut(Car& car);
  void copyOut(Walker& walker, int steps);
  void placeCar(Car& car);
  std::string carPath(VehicleId id) const;  // the object of the car with that body
  void placeWalker(Walker& walker);
  // A character shown again beside a car (out of it) is moved to where its capsule fits.
  void standClear(Walker& walker);
  // How near a car's centre a character shown again must be to have got out of it.
  static constexpr float kLeftCarReach = 5.0f;

  WorldSettings settings_;
  PhysicsWorld world_;
  Controls controls_;
  std::vector<Solid> solids_;  // each list in scene order, so the world is built the same way
  std::vector<Car> cars_;
  std::vector<Walker> walkers_;
  // Every component looked at, with its object: bodies, and those ignored with an error line.
  std::unordered_map<const Component*, SceneObject> known_;
  // The scene during a step, whose record of moved objects spares comparing the others; and
  // how many objects it had destroyed at the last prune.
  const Scene* stepping_ = nullptr;
  std::uint64_t destroyedSeen_ = 0;
};

}  // namespace rodovia::physics
