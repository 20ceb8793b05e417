#pragma once
// What the runtime asks of the physics of its scene. The runtime holds one (the app gives it the
// real one, from src/physics) and calls it at fixed points of the frame; without one nothing in
// the scene moves by itself. The engine knows nothing of how it is done.

#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "host/SceneObject.h"

namespace rodovia {

class Scene;

// What the player holds down now: the controls of the car being driven and the walking
// direction of the character. Front ends set them (a scenario's drive and walk steps, the
// desktop player's keys); they hold until changed.
struct Controls {
  float throttle = 0.0f;  // -1..1; against the car's motion it brakes, then reverses
  float steer = 0.0f;     // -1..1; +1 turns towards the car's right
  bool brake = false;
  glm::vec2 walk{0.0f};  // towards world (X, Z); longer than 1 counts as 1
};

struct DrawnPose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

class Simulation {
 public:
  virtual ~Simulation() = default;

  // The scene was replaced (a load): a new world of the bodies of its components, every object
  // standing where the scene puts it. Called after the components' onCreate.
  virtual void sceneReplaced(Scene& scene) = 0;
  // Objects were added to the scene (a prefab): the bodies of their components join the world.
  virtual void objectsAdded(Scene& scene) = 0;
  // The frame's physics, after its per-frame operations and before the overlap pass: what
  // changed in the scene (flags, objects moved by game code) is taken in, the world runs for
  // `frameSeconds` under `controls`, and the objects follow their bodies.
  virtual void step(Scene& scene, const Controls& controls, float frameSeconds) = 0;
  // The object was put where it stands now by hand: a car's or the character's body goes there
  // too, at rest, at once.
  virtual void placed(SceneObject object) = 0;
  // How fast the object moves, in m/s, when it is a car or the character in the world.
  virtual std::optional<float> speed(SceneObject object) const = 0;
  // The world pose a car's or the character's object is drawn at this frame: between its
  // last two physics steps by the time left over in the accumulator. None for other objects.
  virtual std::optional<DrawnPose> drawnPose(SceneObject /*object*/) const { return std::nullopt; }

  // What the cameras ask so that nothing solid comes between an eye and what it looks at.
  // How far a sphere of `radius` gets from `from` towards `to` before it touches something
  // solid (a collider or a car), as a fraction of the way: 1 when the way is clear. The body of
  // `through` (the car a camera follows), when it has one, is passed through. Without physics
  // nothing is in the way.
  virtual float castSphere(glm::vec3 /*from*/, glm::vec3 /*to*/, float /*radius*/,
                           SceneObject /*through*/) const {
    return 1.0f;
  }
  // Whether a sphere there overlaps something solid, `through` aside.
  virtual bool sphereTouches(glm::vec3 /*centre*/, float /*radius*/,
                             SceneObject /*through*/) const {
    return false;
  }
};

}  // namespace rodovia
