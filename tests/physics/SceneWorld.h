#pragma once
// A runtime on the test registry whose scene drives with the real physics bridge: level ground
// (a plane collider) under whatever a test adds, controls held for some seconds of game time at
// 60 frames a second, and where things stand.

#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include <glm/geometric.hpp>

#include "physics/ScenePhysics.h"
#include "support/TestWorld.h"

namespace rodovia::physics::test {

// The default car's chassis centre at rest on level ground.
inline constexpr float kCarRest = 0.76f;

// `{"name": "Car", ...}` objects after the ground, as a scene.
inline std::string onGround(std::string_view objects) {
  std::string json = R"({"objects": [{"name": "Ground", "components": [
      {"type": "Collider", "fields": {"shape": "plane"}}]})";
  if (!objects.empty()) json += std::string(", ") + std::string(objects);
  return json + "]}";
}

// A car at (x, z), chassis at its rest height, its controller enabled or not.
inline std::string car(std::string_view name, float x, float z, bool controlled = true) {
  return "{\"name\": \"" + std::string(name) + "\", \"position\": [" + std::to_string(x) + ", " +
         std::to_string(kCarRest) + ", " + std::to_string(z) +
         "], \"components\": [{\"type\": \"VehicleController\", \"enabled\": " +
         (controlled ? "true" : "false") + R"(}, {"type": "Body", "fields": {"radius": 1.2}}]})";
}

// The walking character with its feet at (x, z).
inline std::string walker(float x, float z, float walkSpeed = 4) {
  return R"({"name": "Walker", "position": [)" + std::to_string(x) + ", 0, " + std::to_string(z) +
         R"(], "components": [{"type": "CharacterMotor", "fields": {"walkSpeed": )" +
         std::to_string(walkSpeed) + R"(}}, {"type": "Body", "fields": {"radius": 0.4}}]})";
}

class SceneWorld {
 public:
  SceneWorld() {
    auto bridge = std::make_unique<ScenePhysics>();
    physics = bridge.get();
    world.runtime.setSimulation(std::move(bridge));
  }

  void load(std::string_view json) { world.load(json); }
  // Holds the controls for `seconds` of frames, then lets go of them.
  void hold(const Controls& controls, float seconds) {
    world.runtime.setControls(controls);
    run(seconds);
    world.runtime.setControls({});
  }
  void drive(float throttle, float steer, float seconds) {
    hold({throttle, steer, false, {0, 0}}, seconds);
  }
  void walk(float x, float z, float seconds) { hold({0, 0, false, {x, z}}, seconds); }
  void run(float seconds) { world.frames(static_cast<int>(std::lround(seconds * 60.0f))); }

  glm::vec3 at(std::string_view path) { return world.object(path).position(); }
  float speed(std::string_view path) { return physics->speed(world.object(path)).value_or(-1.0f); }

  rodovia::test::TestWorld world;
  ScenePhysics* physics = nullptr;  // owned by the runtime
};

}  // namespace rodovia::physics::test
