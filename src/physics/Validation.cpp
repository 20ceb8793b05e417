#include "physics/Validation.h"

#include <cmath>

#include "host/FloatText.h"

namespace rodovia::physics {

namespace {

std::string number(float v) {
  return floatText(v);
}

class Problems {
 public:
  void positive(const std::string& field, float v) {
    if (!(std::isfinite(v) && v > 0))
      list.push_back(field + " must be a finite number above 0, not " + number(v));
  }
  void between(const std::string& field, float v, float low, float high) {
    if (!(std::isfinite(v) && v > low && v < high))
      list.push_back(field + " must be between " + number(low) + " and " + number(high) + ", not " +
                     number(v));
  }
  void size(const std::string& field, const glm::vec3& v) {
    for (int i = 0; i < 3; ++i) positive(field + "[" + std::to_string(i) + "]", v[i]);
  }
  void finite(const std::string& field, const glm::vec3& v) {
    for (int i = 0; i < 3; ++i)
      if (!std::isfinite(v[i]))
        list.push_back(field + "[" + std::to_string(i) + "] must be a finite number, not " +
                       number(v[i]));
  }

  std::vector<std::string> list;
};

}  // namespace

std::vector<std::string> problemsOf(const ColliderParams& p) {
  Problems problems;
  switch (p.shape) {
    case Shape::box:
      problems.size("size", p.size);
      break;
    case Shape::sphere:
      problems.positive("radius", p.radius);
      break;
    case Shape::cylinder:
      problems.positive("radius", p.radius);
      problems.positive("size[1]", p.size.y);
      break;
    case Shape::plane:
      break;
  }
  return std::move(problems.list);
}

std::vector<std::string> problemsOf(const VehicleParams& p) {
  Problems problems;
  problems.positive("massKg", p.massKg);
  problems.positive("engineForceN", p.engineForceN);
  problems.positive("brakeForceN", p.brakeForceN);
  problems.between("maxSteerDeg", p.maxSteerDeg, 0, 90);
  problems.positive("wheelRadius", p.wheelRadius);
  problems.positive("suspensionRest", p.suspensionRest);
  problems.size("size", p.size);
  problems.positive("topSpeedKmh", p.topSpeedKmh);
  if (p.wheelPositions) {
    constexpr const char* kNames[kWheels] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    for (int i = 0; i < kWheels; ++i)
      problems.finite(std::string(kNames[i]) + " position", (*p.wheelPositions)[i]);
  }
  return std::move(problems.list);
}

std::vector<std::string> problemsOf(const CharacterParams& p) {
  Problems problems;
  problems.positive("walkSpeed", p.walkSpeed);
  problems.positive("radius", p.radius);
  problems.positive("height", p.height);
  if (std::isfinite(p.radius) && std::isfinite(p.height) && p.radius > 0 &&
      !(p.height > 2 * p.radius))
    problems.list.push_back("height must be more than twice the radius (" + number(2 * p.radius) +
                            "), not " + number(p.height));
  if (!(std::isfinite(p.stepHeight) && p.stepHeight >= 0 && p.stepHeight <= p.height / 2))
    problems.list.push_back("stepHeight must be between 0 and half the height, not " +
                            number(p.stepHeight));
  return std::move(problems.list);
}

}  // namespace rodovia::physics
