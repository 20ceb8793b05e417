#include "engine/CameraRig.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/Registry.h"
#include "engine/Scene.h"
#include "engine/Simulation.h"
#include "engine/ValueText.h"
#include "host/Camera.h"
#include "host/Physics.h"
#include "host/VehicleController.h"

namespace rodovia {
namespace {

using camera::direction;
using camera::ease;
using camera::headingDirection;
using camera::headingOf;
using camera::lookAlong;

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr float kPi = 3.14159265f;

// The walking camera's pivot stands at this share of the character's height: its shoulders.
constexpr float kPivotShare = 0.85f;
// Closer than this to its pivot the eye would be in the character's head: it rises instead.
constexpr float kShortestReach = 0.9f;
constexpr float kLiftStepDegrees = 10.0f;
// Short of straight down, where the view's heading (and so the walking keys' forwards) would be
// lost.
constexpr float kLiftTopDegrees = 85.0f;
constexpr float kLiftUpSeconds = 0.08f;
constexpr float kLiftDownSeconds = 0.4f;
// What the eye keeps between its sphere and what stopped the cast.
constexpr float kMargin = 0.05f;
// How quickly an eye pulled in goes back out once the way is clear.
constexpr float kEaseOutSeconds = 0.35f;

// The chase camera, at rest and at full speed (kChaseFullSpeed m/s and above).
constexpr float kChaseSwingSeconds = 0.3f;
constexpr float kChaseSpeedSeconds = 0.5f;
constexpr float kChaseFullSpeed = 40.0f;
constexpr float kChaseDistance = 6.5f;  // behind the car's centre
constexpr float kChaseDistanceFast = 9.0f;
constexpr float kChaseHeight = 2.6f;
constexpr float kChaseHeightFast = 3.0f;
constexpr float kChaseLookAhead = 3.0f;  // the point looked at, ahead of the car's centre...
constexpr float kChaseLookAheadFast = 7.0f;
constexpr float kChaseLookHeight = 0.8f;   // ...and above it
constexpr float kChaseWidening = 0.15f;    // of the field of view, at full speed
constexpr float kChasePivotHeight = 1.0f;  // the cast starts here above the car's centre
// Faster than this forwards, the camera swings behind the way the car travels rather than the
// way its nose points (they differ in a slide); slower or in reverse it stays behind the nose.
constexpr float kTravelsAbove = 2.0f;

float share(float low, float high, float t) {
  return low + (high - low) * std::clamp(t, 0.0f, 1.0f);
}

// The object carrying a camera as the walking character: the nearest of its parents with a
// CharacterMotor.
SceneObject carrierOf(SceneObject camera) {
  for (SceneObject o = camera.parent(); o.alive(); o = o.parent())
    if (o.findComponent<CharacterMotor>() != nullptr) return o;
  return {};
}

}  // namespace

CameraRig::CameraRig(const Registry& registry)
    : cameraType_(registry.find(Camera::typeName)),
      vehicleType_(registry.find(VehicleController::typeName)) {}

void CameraRig::orbit(float rightDegrees, float upDegrees) {
  if (!std::isfinite(rightDegrees) || !std::isfinite(upDegrees)) return;
  heading_ = std::remainder(heading_ - glm::radians(rightDegrees), 2.0f * kPi);
  // The view tilting up is the eye going down its orbit.
  elevation_ = std::clamp(elevation_ - glm::radians(upDegrees), glm::radians(kLowestDegrees),
                          glm::radians(kHighestDegrees));
}

void CameraRig::reset() {
  mode_ = Mode::None;
  eye_ = {};
  camera_ = nullptr;
  cameraObject_ = character_ = car_ = {};
}

CameraRig::Pose CameraRig::drawnPose(SceneObject object, const Simulation* simulation) const {
  if (simulation != nullptr)
    if (const std::optional<DrawnPose> drawn = simulation->drawnPose(object))
      return {drawn->position, drawn->rotation};
  return {object.position(), object.worldRotation()};
}

void CameraRig::update(Scene& scene, const Simulation* simulation, float dt) {
  const Camera* camera = nullptr;
  SceneObject cameraObject;
  SceneObject car;
  const auto on = [&](const Scene::Listed& l) {
    return l.component->enabled() && scene.activeInWorldAt(l.slot);
  };
  if (cameraType_ != nullptr)
    for (const Scene::Listed& l : scene.ofClass(cameraType_->classKey))
      if (on(l)) {
        camera = static_cast<const Camera*>(l.component);
        cameraObject = l.component->object();
        break;
      }
  if (vehicleType_ != nullptr)
    for (const Scene::Listed& l : scene.ofClass(vehicleType_->classKey))
      if (on(l)) {
        car = l.component->object();  // enabled on an active object: controlled
        break;
      }
  camera_ = camera;

  if (car.isSet()) {
    const bool fresh = mode_ != Mode::Chase || car != car_;
    mode_ = Mode::Chase;
    if (fresh) {
      car_ = car;
      startChase(drawnPose(car, simulation));
    }
    cameraObject_ = character_ = {};
    return chase(simulation, fresh ? 0.0f : dt);
  }
  car_ = {};
  if (camera == nullptr) {
    mode_ = Mode::None;
    eye_ = {};
    cameraObject_ = character_ = {};
    return;
  }
  const bool fresh = cameraObject != cameraObject_ || mode_ == Mode::None || mode_ == Mode::Chase;
  if (fresh) {
    cameraObject_ = cameraObject;
    character_ = carrierOf(cameraObject);
    if (character_.alive()) startWalking(character_);
  }
  if (character_.alive()) {
    mode_ = Mode::Walking;
    return walk(simulation, fresh ? 0.0f : dt);
  }
  mode_ = Mode::Fixed;
  eye_ = {};
  eye_.position = cameraObject.position();
  eye_.rotation = cameraObject.worldRotation();
}

void CameraRig::startWalking(SceneObject character) {
  const CharacterMotor* motor = character.findComponent<CharacterMotor>();
  pivotHeight_ = motor != nullptr ? motor->height * kPivotShare : pivotHeight_;
  // The boom as the scene placed the camera: its offset from the pivot, in the character's
  // own frame, turned the way the character faces now.
  const glm::quat facing = character.worldRotation();
  const glm::vec3 offset =
      glm::inverse(facing) * (cameraObject_.position() - character.position()) - kUp * pivotHeight_;
  const float length = glm::length(offset);
  boomLength_ = std::clamp(length, kShortestReach, 100.0f);
  const float facingHeading = headingOf(facing * glm::vec3(0.0f, 0.0f, 1.0f));
  const bool level = std::hypot(offset.x, offset.z) > 1e-3f;
  heading_ = facingHeading + (level ? headingOf(-offset) : 0.0f);
  heading_ = std::remainder(heading_, 2.0f * kPi);
  elevation_ = std::clamp(length > 1e-3f ? std::asin(offset.y / length) : 0.3f,
                          glm::radians(kLowestDegrees), glm::radians(kHighestDegrees));
  lift_ = 0.0f;
}

float CameraRig::clearDistance(const Simulation* simulation, glm::vec3 from, glm::vec3 along,
                               float wanted) const {
  if (simulation == nullptr || !(wanted > 0.0f)) return wanted;
  const float fraction =
      simulation->castSphere(from, from + along * wanted, kEyeRadius, eye_.through);
  if (fraction >= 1.0f) return wanted;
  return std::max(0.0f, fraction * wanted - kMargin);
}

void CameraRig::walk(const Simulation* simulation, float dt) {
  const glm::vec3 pivot = drawnPose(character_, simulation).position + kUp * pivotHeight_;
  eye_.through = {};
  auto boom = [&](float elevation) { return direction(heading_ + kPi, elevation); };

  // Backed against something, the eye rises over the character (as little as it must) rather
  // than come so close that it would look out of the character's head.
  const float wantedReach = std::min(kShortestReach, boomLength_);
  float wantedLift = 0.0f;
  if (clearDistance(simulation, pivot, boom(elevation_), boomLength_) < wantedReach) {
    float best = -1.0f;
    const float top = glm::radians(kLiftTopDegrees);
    for (float raised = elevation_ + glm::radians(kLiftStepDegrees);;
         raised += glm::radians(kLiftStepDegrees)) {
      raised = std::min(raised, top);
      const float reach = clearDistance(simulation, pivot, boom(raised), boomLength_);
      if (reach > best) {
        best = reach;
        wantedLift = raised - elevation_;
      }
      if (reach >= wantedReach || raised >= top) break;
    }
  }
  if (dt <= 0.0f)
    lift_ = wantedLift;
  else
    lift_ = ease(lift_, wantedLift, wantedLift > lift_ ? kLiftUpSeconds : kLiftDownSeconds, dt);

  const glm::vec3 along = boom(elevation_ + lift_);
  const float clear = clearDistance(simulation, pivot, along, boomLength_);
  // In at once, out gently.
  reach_ = dt <= 0.0f || clear < reach_ ? clear : ease(reach_, clear, kEaseOutSeconds, dt);
  eye_.position = pivot + along * reach_;
  eye_.rotation = lookAlong(-along);
  eye_.target = pivot;
  eye_.fovScale = 1.0f;
}

void CameraRig::startChase(const Pose& car) {
  chaseHeading_.reset(headingOf(car.rotation * glm::vec3(0.0f, 0.0f, 1.0f)));
  chaseSpeed_.reset(0.0f);
  lastCarPosition_ = car.position;
}

void CameraRig::chase(const Simulation* simulation, float dt) {
  const Pose car = drawnPose(car_, simulation);
  const glm::vec3 nose = car.rotation * glm::vec3(0.0f, 0.0f, 1.0f);
  const glm::vec3 travelled = car.position - lastCarPosition_;
  lastCarPosition_ = car.position;
  const float speed = simulation != nullptr
                          ? simulation->speed(car_).value_or(0.0f)
                          : (dt > 0.0f ? glm::length(travelled) / dt : chaseSpeed_.value);
  // Behind the way it travels, when it clearly travels forwards.
  const glm::vec2 ground{travelled.x, travelled.z};
  const bool forwards =
      glm::dot(travelled, nose) > 0.0f && speed > kTravelsAbove && glm::length(ground) > 1e-4f;
  chaseHeading_.follow(headingOf(forwards ? travelled : nose), kChaseSwingSeconds, dt);
  chaseSpeed_.follow(speed, kChaseSpeedSeconds, dt);

  const float fast = chaseSpeed_.value / kChaseFullSpeed;
  const glm::vec3 ahead = headingDirection(chaseHeading_.value());
  const glm::vec3 from = car.position + kUp * kChasePivotHeight;
  const glm::vec3 wanted = car.position - ahead * share(kChaseDistance, kChaseDistanceFast, fast) +
                           kUp * share(kChaseHeight, kChaseHeightFast, fast);
  const float length = glm::length(wanted - from);
  const glm::vec3 along = (wanted - from) / length;
  eye_.through = car_;
  const float clear = clearDistance(simulation, from, along, length);
  chaseReach_ =
      dt <= 0.0f || clear < chaseReach_ ? clear : ease(chaseReach_, clear, kEaseOutSeconds, dt);
  eye_.position = from + along * chaseReach_;
  const glm::vec3 lookAt = car.position +
                           ahead * share(kChaseLookAhead, kChaseLookAheadFast, fast) +
                           kUp * kChaseLookHeight;
  eye_.rotation = lookAlong(lookAt - eye_.position);
  eye_.target = from;
  eye_.fovScale = 1.0f + kChaseWidening * std::clamp(fast, 0.0f, 1.0f);
}

std::string CameraRig::clearanceProblem(const Simulation* simulation) const {
  if (simulation == nullptr || mode_ == Mode::None) return {};
  // A thinner sphere than the one that placed the eye, so the margin it kept is not counted.
  const float probe = kEyeRadius * 0.5f;
  if (simulation->sphereTouches(eye_.position, probe, eye_.through))
    return "the eye at " + pointText(eye_.position) + " is inside something solid";
  if (eye_.target &&
      simulation->castSphere(*eye_.target, eye_.position, probe, eye_.through) < 1.0f)
    return "something solid stands between the eye at " + pointText(eye_.position) +
           " and what it looks at, " + pointText(*eye_.target);
  return {};
}

}  // namespace rodovia
