#include "physics/Validation.h"

#include <cmath>
#include <limits>

#include "host/FloatText.h"

namespace rodovia::physics {

namespace {

std::string number(float v) {
  return floatText(v);
}

// A range's end as a designer writes it: 100000, not 1e+05.
std::string bound(float v) {
  if (v == std::trunc(v) && std::fabs(v) < 1e9f) return std::to_string(static_cast<long long>(v));
  return floatText(v);
}

struct Range {
  float low;   // included
  float high;  // included
};

// Any finite number above 0: what the world itself cannot do without.
constexpr Range kPositive{std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::max()};

// The ranges of each field, in the units of Params.h.
struct Limits {
  Range colliderSize, colliderRadius;
  Range massKg, forceN, wheelRadius, suspensionRest, chassisSize, topSpeedKmh;
  Range walkSpeed, characterRadius, characterHeight;
};

// The world takes any finite, positive parameters, and puts back what a step throws out of it.
constexpr Limits kWorldLimits{kPositive, kPositive, kPositive, kPositive, kPositive, kPositive,
                              kPositive, kPositive, kPositive, kPositive, kPositive};

// What a scene's bodies may be: wide enough for any car, kerb or person the game could hold,
// narrow enough that a step at single precision keeps them in the world. Outside them a body is
// not simulated but flung out of the world every step (a collider of 1e30 m, wheels of 1e9 m, a
// chassis of 1e-30 kg, 3e38 N at a wheel), so the scene is refused instead.
constexpr Limits kSceneLimits{
    .colliderSize = {0.001f, 10000.0f},  // metres: a kerb's edge up to a whole map
    .colliderRadius = {0.001f, 5000.0f},
    .massKg = {10.0f, 100000.0f},  // a go-kart up to a loaded lorry
    .forceN = {1.0f, 100000.0f},   // at each wheel
    .wheelRadius = {0.05f, 2.0f},
    .suspensionRest = {0.01f, 2.0f},
    .chassisSize = {0.1f, 30.0f},
    .topSpeedKmh = {1.0f, 1000.0f},
    .walkSpeed = {0.1f, 30.0f},
    .characterRadius = {0.05f, 3.0f},
    .characterHeight = {0.1f, 10.0f},
};
// Wheel centres from the chassis centre, along each axis, in a scene.
constexpr Range kSceneWheelPlace{-30.0f, 30.0f};

class Problems {
 public:
  void within(const std::string& field, float v, Range range) {
    if (std::isfinite(v) && v >= range.low && v <= range.high) return;
    if (range.high == kPositive.high && range.low == kPositive.low)
      list.push_back(field + " must be a finite number above 0, not " + number(v));
    else
      list.push_back(field + " must be between " + bound(range.low) + " and " + bound(range.high) +
                     ", not " + number(v));
  }
  // Strictly between low and high.
  void between(const std::string& field, float v, float low, float high) {
    if (!(std::isfinite(v) && v > low && v < high))
      list.push_back(field + " must be between " + number(low) + " and " + number(high) + ", not " +
                     number(v));
  }
  void size(const std::string& field, const glm::vec3& v, Range range) {
    for (int i = 0; i < 3; ++i) within(field + "[" + std::to_string(i) + "]", v[i], range);
  }
  void finite(const std::string& field, const glm::vec3& v) {
    for (int i = 0; i < 3; ++i)
      if (!std::isfinite(v[i]))
        list.push_back(field + "[" + std::to_string(i) + "] must be a finite number, not " +
                       number(v[i]));
  }

  std::vector<std::string> list;
};

std::vector<std::string> colliderProblems(const ColliderParams& p, const Limits& limits) {
  Problems problems;
  switch (p.shape) {
    case Shape::box:
      problems.size("size", p.size, limits.colliderSize);
      break;
    case Shape::sphere:
      problems.within("radius", p.radius, limits.colliderRadius);
      break;
    case Shape::cylinder:
      problems.within("radius", p.radius, limits.colliderRadius);
      problems.within("size[1]", p.size.y, limits.colliderSize);
      break;
    case Shape::plane:
      break;
  }
  return std::move(problems.list);
}

std::vector<std::string> vehicleProblems(const VehicleParams& p, const Limits& limits,
                                         const Range* wheelPlace) {
  Problems problems;
  problems.within("massKg", p.massKg, limits.massKg);
  problems.within("engineForceN", p.engineForceN, limits.forceN);
  problems.within("brakeForceN", p.brakeForceN, limits.forceN);
  problems.between("maxSteerDeg", p.maxSteerDeg, 0, 90);
  problems.within("wheelRadius", p.wheelRadius, limits.wheelRadius);
  problems.within("suspensionRest", p.suspensionRest, limits.suspensionRest);
  problems.size("size", p.size, limits.chassisSize);
  problems.within("topSpeedKmh", p.topSpeedKmh, limits.topSpeedKmh);
  if (p.wheelPositions) {
    constexpr const char* kNames[kWheels] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    for (int i = 0; i < kWheels; ++i) {
      const std::string field = std::string(kNames[i]) + " position";
      if (wheelPlace != nullptr)
        problems.size(field, (*p.wheelPositions)[i], *wheelPlace);
      else
        problems.finite(field, (*p.wheelPositions)[i]);
    }
  }
  return std::move(problems.list);
}

std::vector<std::string> characterProblems(const CharacterParams& p, const Limits& limits) {
  Problems problems;
  problems.within("walkSpeed", p.walkSpeed, limits.walkSpeed);
  problems.within("radius", p.radius, limits.characterRadius);
  problems.within("height", p.height, limits.characterHeight);
  if (std::isfinite(p.radius) && std::isfinite(p.height) && p.radius > 0 &&
      !(p.height > 2 * p.radius))
    problems.list.push_back("height must be more than twice the radius (" + number(2 * p.radius) +
                            "), not " + number(p.height));
  if (!(std::isfinite(p.stepHeight) && p.stepHeight >= 0 && p.stepHeight <= p.height / 2))
    problems.list.push_back("stepHeight must be between 0 and half the height, not " +
                            number(p.stepHeight));
  return std::move(problems.list);
}

}  // namespace

std::vector<std::string> problemsOf(const ColliderParams& p) {
  return colliderProblems(p, kWorldLimits);
}
std::vector<std::string> problemsOf(const VehicleParams& p) {
  return vehicleProblems(p, kWorldLimits, nullptr);
}
std::vector<std::string> problemsOf(const CharacterParams& p) {
  return characterProblems(p, kWorldLimits);
}

std::vector<std::string> sceneProblemsOf(const ColliderParams& p) {
  return colliderProblems(p, kSceneLimits);
}
std::vector<std::string> sceneProblemsOf(const VehicleParams& p) {
  return vehicleProblems(p, kSceneLimits, &kSceneWheelPlace);
}
std::vector<std::string> sceneProblemsOf(const CharacterParams& p) {
  return characterProblems(p, kSceneLimits);
}

}  // namespace rodovia::physics
