#include "frontend/ReloadPose.h"

#include <cmath>

#include "engine/Runtime.h"
#include "host/Physics.h"
#include "host/VehicleController.h"

namespace rodovia::frontend {
namespace {

StandingPose poseOf(SceneObject object) {
  return {object.path(), object.position(), object.worldRotation()};
}

// The object of the first component of a type, in scene order, enabled or not.
SceneObject firstCarrying(Scene& scene, std::string_view type) {
  for (std::size_t i = 0; i < scene.componentCount(); ++i) {
    const Component& c = *scene.entry(i).component;
    if (c.typeName() == type) return c.object();
  }
  return {};
}

// The object at `path` in the scene now, when it carries a component of `type`.
SceneObject carrying(Scene& scene, const std::string& path, std::string_view type) {
  const SceneObject object = scene.find(path);
  if (!object.alive()) return {};
  for (const Component* c : object.components())
    if (c->typeName() == type) return object;
  return {};
}

void stand(Runtime& runtime, SceneObject object, glm::vec3 position, glm::quat world) {
  const SceneObject parent = object.parent();
  object.setLocalRotation(parent.alive() ? glm::inverse(parent.worldRotation()) * world : world);
  // Placed by hand: a car's or the character's body goes there at rest.
  runtime.place(object, position);
}

}  // namespace

StandingPlayer whereThePlayerStands(Runtime& runtime) {
  StandingPlayer standing;
  Scene& scene = runtime.scene();
  if (const SceneObject character = firstCarrying(scene, CharacterMotor::typeName);
      character.alive())
    standing.character = poseOf(character);
  if (const Component* car = scene.findFirstActive(VehicleController::typeName))
    standing.drivenCar = poseOf(car->object());
  return standing;
}

void putThePlayerBack(Runtime& runtime, const StandingPlayer& standing) {
  Scene& scene = runtime.scene();
  if (standing.drivenCar) {
    const StandingPose& car = *standing.drivenCar;
    if (const SceneObject same = carrying(scene, car.path, VehicleController::typeName);
        same.alive())
      stand(runtime, same, car.position, car.rotation);
  }
  if (!standing.character) return;
  const SceneObject character = carrying(scene, standing.character->path, CharacterMotor::typeName);
  if (!character.alive()) return;
  if (standing.drivenCar) {
    // Level with the car's centre: it comes down onto the ground by itself.
    const StandingPose& car = *standing.drivenCar;
    // Upright, whatever the car's tilt: turned about the vertical alone to the car's heading.
    const glm::vec3 forward = car.rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::quat heading =
        glm::angleAxis(std::atan2(forward.x, forward.z), glm::vec3(0.0f, 1.0f, 0.0f));
    stand(runtime, character, car.position + car.rotation * glm::vec3(kBesideTheCar, 0.0f, 0.0f),
          heading);
  } else {
    stand(runtime, character, standing.character->position, standing.character->rotation);
  }
}

}  // namespace rodovia::frontend
