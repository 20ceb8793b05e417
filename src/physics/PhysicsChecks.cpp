#include "physics/PhysicsChecks.h"

#include <string>
#include <vector>

#include "engine/Registry.h"
#include "host/FloatText.h"
#include "host/Physics.h"
#include "host/VehicleController.h"
#include "physics/BodyParams.h"
#include "physics/Validation.h"

namespace rodovia::physics {

namespace {

// The separator goes in only once there is text before it: "a" and "b" give "a; b", and an empty
// list gives an empty string.
std::string joined(const std::vector<std::string>& items, const char* separator = "; ") {
  std::string out;
  for (const std::string& item : items) out += (out.empty() ? "" : separator) + item;
  return out;
}

// An object is moved by one controller; a second would fight the first for its transform.
std::string secondController(const Component& c) {
  const Component* first = controllerOf(c.object());
  // controllerOf returns the first controller on the object, so that one passes and each later one
  // gets the message.
  if (first == nullptr || first == &c) return {};
  return "a second controller on this object, which has a " + std::string(first->typeName()) +
         " already; an object takes one VehicleController or CharacterMotor";
}

std::string colliderRule(const Component& c) {
  const auto& collider = static_cast<const Collider&>(c);
  if (const Component* moving = carriedBy(c.object()))
    return "a Collider on an object that a " + std::string(moving->typeName()) + " on " +
           moving->object().path() +
           " moves; colliders are static geometry, the car or character is solid already";
  const std::optional<ColliderParams> params = colliderParams(collider);
  return params ? joined(sceneProblemsOf(*params)) : std::string();  // the shape's own rule says it
}

std::string vehicleRule(const Component& c) {
  if (std::string second = secondController(c); !second.empty()) return second;
  const auto& controller = static_cast<const VehicleController&>(c);
  std::vector<std::string> problems = sceneProblemsOf(vehicleParams(controller));
  if (controller.size == glm::vec3(0.0f))
    for (std::string& p : problems)
      if (p.starts_with("size"))
        p = "the chassis takes the Renderer's size while size is zero: " + p;
  const std::vector<std::string> missing = missingWheels(wheelChildren(c.object()));
  if (!missing.empty())
    problems.push_back("wheel children " + joined(missing, ", ") +
                       " are missing; a car takes all four or none");
  return joined(problems);
}

std::string characterRule(const Component& c) {
  if (std::string second = secondController(c); !second.empty()) return second;
  const CharacterParams params = characterParams(static_cast<const CharacterMotor&>(c));
  std::vector<std::string> problems = sceneProblemsOf(params);
  // The step height is the layer's own; a designer meets it as a character too short for it.
  for (std::string& p : problems)
    if (p.starts_with("stepHeight"))
      p = "height must be at least twice the " + floatText(params.stepHeight) +
          " m kerbs a character steps onto, not " + floatText(params.height);
  return joined(problems);
}

}  // namespace

// The rules cast their component without a test, so each must be registered under the type name it
// casts to.
void addPhysicsChecks(Registry& registry) {
  registry.addCheck(Collider::typeName, colliderRule);
  registry.addCheck(VehicleController::typeName, vehicleRule);
  registry.addCheck(CharacterMotor::typeName, characterRule);
}

}  // namespace rodovia::physics
