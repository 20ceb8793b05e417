#pragma once
// One pass over the scene's components, in scene order, for what a frame draws: every enabled
// Renderer on an active object (into the draw list, at its world pose), the first active,
// enabled Camera, the first active, enabled Light, and the car being driven. Given the physics,
// the cars and the character, with all they carry, are drawn at their poses for the frame,
// between the last two physics steps (DrawnPoses).

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "frontend/DrawnPoses.h"
#include "host/SceneObject.h"
#include "render/DrawList.h"

namespace rodovia {
class Camera;
class Light;
class Registry;
class Scene;
class Simulation;
struct TypeDescription;
}  // namespace rodovia

namespace rodovia::frontend {

struct SceneContents {
  render::DrawList draws;
  const Camera* camera = nullptr;  // the first active, enabled one; null when none is
  SceneObject cameraObject;
  const Light* light = nullptr;  // the first active, enabled one; null when none is
  SceneObject lightObject;
  bool hasLights = false;  // the scene carries a Light at all, shining or not
  SceneObject drivenCar;   // the first controlled car in scene order; empty when none is
};

// World rotations of objects, each composed once a scan from its parents' (the scene keeps
// local ones).
class WorldRotations {
 public:
  void newScan() { ++scan_; }
  glm::quat of(SceneObject object);

 private:
  std::uint32_t scan_ = 1;
  std::vector<std::uint32_t> seen_;  // by slot: the scan that computed it
  std::vector<glm::quat> rotation_;
};

class SceneScan {
 public:
  explicit SceneScan(const Registry& registry);
  // Refills `out` from the scene as it stands now, its bodies where `simulation` draws them
  // (none: where the scene holds them).
  void scan(Scene& scene, SceneContents& out, const Simulation* simulation = nullptr);
  glm::quat worldRotation(SceneObject object) { return rotations_.of(object); }

 private:
  const TypeDescription* renderer_;
  const TypeDescription* camera_;
  const TypeDescription* light_;
  const TypeDescription* vehicle_;
  const TypeDescription* character_;
  WorldRotations rotations_;
  DrawnPoses drawn_;
};

}  // namespace rodovia::frontend
