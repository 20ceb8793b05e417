/*
 * Turns scene components into the physics layer's parameter structs and answers which controller
 * moves an object. The plain readers copy fields across without judging them. vehicleParams also
 * looks at the scene around the controller, taking a fallback size from the Renderer and wheel
 * centres from the named children. carriedBy repeats controllerOf up the parent chain.
 */
#include "physics/BodyParams.h"

#include "engine/Scene.h"
#include "host/Physics.h"
#include "host/Renderer.h"
#include "host/VehicleController.h"

namespace rodovia::physics {

namespace {
// The array index doubles as the Wheel value, so this order must stay that of the enum.
constexpr const char* kWheelNames[kWheels] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
}  // namespace

std::optional<ColliderParams> colliderParams(const Collider& collider) {
  const std::optional<Shape> shape = shapeNamed(collider.shape);
  if (!shape) return std::nullopt;
  // Both measures are copied whatever the shape is.
  return ColliderParams{*shape, collider.size, collider.radius};
}

// stepHeight is not read from the motor and keeps its default.
CharacterParams characterParams(const CharacterMotor& motor) {
  CharacterParams params;
  params.walkSpeed = motor.walkSpeed;
  params.radius = motor.radius;
  params.height = motor.height;
  return params;
}

// Looks at direct children only, and the first child with a given name wins. A host that is not a
// Scene gives four empty handles, which reads as a car without wheel children.
std::array<SceneObject, kWheels> wheelChildren(SceneObject car) {
  std::array<SceneObject, kWheels> wheels;
  const auto* scene = dynamic_cast<const Scene*>(car.host());
  if (scene == nullptr) return wheels;
  for (const SceneObject& child : scene->children(car))
    for (int w = 0; w < kWheels; ++w)
      if (!wheels[w].isSet() && child.name() == kWheelNames[w]) wheels[w] = child;
  return wheels;
}

std::vector<std::string> missingWheels(const std::array<SceneObject, kWheels>& wheels) {
  std::vector<std::string> missing;
  for (int w = 0; w < kWheels; ++w)
    if (!wheels[w].isSet()) missing.emplace_back(kWheelNames[w]);
  // Lacking all four is allowed, so it counts as lacking none: with only the front pair the result
  // is WheelRL and WheelRR, with no wheels at all it is empty.
  if (missing.size() == kWheels) missing.clear();
  return missing;
}

VehicleParams vehicleParams(const VehicleController& controller) {
  VehicleParams params;
  params.massKg = controller.massKg;
  params.engineForceN = controller.engineForceN;
  params.brakeForceN = controller.brakeForceN;
  params.maxSteerDeg = controller.maxSteerDeg;
  params.wheelRadius = controller.wheelRadius;
  params.suspensionRest = controller.suspensionRest;
  const SceneObject car = controller.object();
  // One non-zero component is enough to use the controller's size as it stands; the components are
  // not filled in one by one.
  if (controller.size != glm::vec3(0.0f))
    params.size = controller.size;
  else if (const auto* renderer = car.findComponent<Renderer>())
    params.size = renderer->size;

  const std::array<SceneObject, kWheels> wheels = wheelChildren(car);
  // An empty missing list means either all four or none, so the first handle tells the two apart.
  if (wheels[0].isSet() && missingWheels(wheels).empty()) {
    // Children carry positions relative to the car: the wheel centres in its own frame.
    const auto* scene = dynamic_cast<const Scene*>(car.host());
    std::array<glm::vec3, kWheels> centres{};
    for (int w = 0; w < kWheels; ++w) centres[w] = scene->localPosition(wheels[w]);
    params.wheelPositions = centres;
  }
  return params;
}

const Component* controllerOf(SceneObject object) {
  for (const Component* c : object.components())
    if (dynamic_cast<const VehicleController*>(c) != nullptr ||
        dynamic_cast<const CharacterMotor*>(c) != nullptr)
      return c;
  return nullptr;
}

const Component* carriedBy(SceneObject object) {
  for (SceneObject o = object; o.isSet(); o = o.parent())
    if (const Component* c = controllerOf(o)) return c;
  return nullptr;
}

}  // namespace rodovia::physics
