#pragma once
// The view the player sees the world through, moved once a frame after the physics, the same in
// a headless run, the window and the browser (so a script can check what a player would see).
//
// - While a car is driven: the chase camera. It swings behind the way the car travels on a
//   critically damped spring (about 0.3 s), looks a little ahead of the car, and pulls back and
//   widens its view as the car goes faster.
// - While the view is a camera carried by the walking character (a child of an object with a
//   CharacterMotor): the walking camera. It orbits a point at the character's shoulders at the
//   distance and height the scene gave the camera; the player turns it (`orbit`), the
//   character's own facing never does.
// - Any other active, enabled camera is fixed where the scene puts it.
//
// The walking and chase cameras keep clear: the eye is pulled in along a sphere cast from what
// it looks at whenever something solid is in the way, at once, and eases back out when the way
// clears. Pressed against a wall, the walking camera also rises over the character, so the
// player is never hidden.
//
// Poses are the ones the bodies are drawn at (between the last two physics steps), so the
// camera moves as smoothly as what it follows.

#include <optional>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/CameraMotion.h"
#include "host/SceneObject.h"

namespace rodovia {

class Camera;
class Registry;
class Scene;
class Simulation;
struct TypeDescription;

struct CameraEye {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // forward is +Z
  // What the eye keeps in sight (the walking camera's pivot, a point above the driven car);
  // none for a fixed camera.
  std::optional<glm::vec3> target;
  SceneObject through;    // the driven car, which the clearance tests pass through
  float fovScale = 1.0f;  // the chase camera widens with speed
};

class CameraRig {
 public:
  enum class Mode { None, Fixed, Walking, Chase };

  // Orbit limits of the walking camera's boom, degrees above the level of its pivot.
  static constexpr float kLowestDegrees = -10.0f;
  static constexpr float kHighestDegrees = 70.0f;
  // The sphere that the eye keeps clear of what is solid, metres.
  static constexpr float kEyeRadius = 0.25f;

  explicit CameraRig(const Registry& registry);

  // Turns the walking camera's view `rightDegrees` to the right and `upDegrees` up (its eye
  // goes round the character and down); the elevation stays within the limits. Kept until
  // turned again, for as long as the same camera is in use.
  void orbit(float rightDegrees, float upDegrees);

  // Follows the view in use over `dt` seconds: the scene as the frame left it, the physics for
  // drawn poses and the clearance (may be null). A `dt` of 0 places the eye without easing.
  void update(Scene& scene, const Simulation* simulation, float dt);
  // Forgets everything of the scene (it was replaced).
  void reset();

  Mode mode() const { return mode_; }
  const CameraEye& eye() const { return eye_; }
  // The camera whose lens the view uses (on the chase camera: the first active, enabled one, as
  // the game switches the car's own on); null when none is.
  const Camera* camera() const { return camera_; }
  // The walking camera's view heading and boom elevation, radians.
  float heading() const { return heading_; }
  float elevation() const { return elevation_; }

  // Why the eye is not clear: inside something solid, or with something solid between it and
  // its target. Empty when it is clear (or nothing can tell: no physics).
  std::string clearanceProblem(const Simulation* simulation) const;

 private:
  struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };
  Pose drawnPose(SceneObject object, const Simulation* simulation) const;
  void startWalking(SceneObject character);
  void startChase(const Pose& car);
  void walk(const Simulation* simulation, float dt);
  void chase(const Simulation* simulation, float dt);
  // How far the eye may be from `from` along `direction` (unit), out to `wanted`, before the
  // eye's sphere touches something: the cast's distance less a margin.
  float clearDistance(const Simulation* simulation, glm::vec3 from, glm::vec3 direction,
                      float wanted) const;

  const TypeDescription* cameraType_;
  const TypeDescription* vehicleType_;

  Mode mode_ = Mode::None;
  CameraEye eye_;
  const Camera* camera_ = nullptr;
  SceneObject cameraObject_;  // the camera in use
  SceneObject character_;     // the walking camera's character
  SceneObject car_;           // the driven car
  float pivotHeight_ = 1.5f;

  // The walking camera.
  float heading_ = 0.0f;     // the way it looks
  float elevation_ = 0.3f;   // of the boom, as the player left it
  float boomLength_ = 5.0f;  // as the scene set it
  float lift_ = 0.0f;        // raised over the character when backed against something
  float reach_ = 0.0f;       // the boom's length now, pulled in or easing out

  // The chase camera.
  camera::AngleFollower chaseHeading_;
  camera::Follower chaseSpeed_;
  glm::vec3 lastCarPosition_{0.0f};
  float chaseReach_ = 0.0f;
};

}  // namespace rodovia
