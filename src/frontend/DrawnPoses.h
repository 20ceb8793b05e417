#pragma once
// Where the objects of a scan are drawn. Most stand where the scene holds them. A car or the
// character, and everything it carries (wheels, cabin, a camera on it), is drawn rigidly with
// its body at the pose the physics gives for this frame, between its last two steps, so that it
// moves smoothly whatever the frame rate; the scene keeps the stepped poses the game reads.

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "host/SceneObject.h"

namespace rodovia {
class Simulation;
}

namespace rodovia::frontend {

class WorldRotations;

struct WorldPose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

class DrawnPoses {
 public:
  // A new scan, with the physics that moves bodies (none: everything stands where it is).
  void newScan(const Simulation* simulation);
  // An object that may be a body (it has a car's or the character's component): asks the
  // physics where it is drawn. Every such object is offered before the first `of`.
  void offerBody(SceneObject object, WorldRotations& rotations);
  // Where the object is drawn: its world pose, carried by the nearest body at or above it.
  WorldPose of(SceneObject object, WorldRotations& rotations);

 private:
  // How a body's drawn pose differs from its stepped one: what it carries turns about it by
  // `turn` and moves with it.
  struct Shift {
    glm::vec3 steppedAt{0.0f};
    glm::vec3 drawnAt{0.0f};
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
  };
  static constexpr std::int32_t kNoShift = -1;
  // The shift that carries the object this scan, by slot, found once.
  std::int32_t shiftOf(SceneObject object);
  void see(std::uint32_t slot, std::int32_t shift);

  const Simulation* simulation_ = nullptr;
  std::uint32_t scan_ = 1;
  std::vector<std::uint32_t> seen_;  // by slot: the scan that found its shift
  std::vector<std::int32_t> shiftBySlot_;
  std::vector<Shift> shifts_;  // this scan's bodies
};

}  // namespace rodovia::frontend
