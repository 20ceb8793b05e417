#pragma once
// The physics layer's parameters read from the scene's components, one reading for the bridge
// that builds the world and for `rodovia check`, so both judge the same numbers.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "host/SceneObject.h"
#include "physics/Params.h"

namespace rodovia {
class CharacterMotor;
class Collider;
class Component;
class VehicleController;
}  // namespace rodovia

namespace rodovia::physics {

// Nothing for a shape the layer does not know.
std::optional<ColliderParams> colliderParams(const Collider& collider);
CharacterParams characterParams(const CharacterMotor& motor);

// The children of a car named WheelFL, WheelFR, WheelRL and WheelRR, in Wheel order; an empty
// handle where there is none.
std::array<SceneObject, kWheels> wheelChildren(SceneObject car);
// The names of the wheel children a car lacks, when it has some but not all four; a car takes
// all four or none.
std::vector<std::string> missingWheels(const std::array<SceneObject, kWheels>& wheels);

// The chassis is the controller's `size`, or while that is zero the size of the Renderer on the
// car's object, else the layer's default; the wheel centres are the wheel children's positions
// when all four are there.
VehicleParams vehicleParams(const VehicleController& controller);

// What moves the object as a body: its first VehicleController or CharacterMotor; nullptr when
// it has neither. An object takes one.
const Component* controllerOf(SceneObject object);
// What moves the object along: the controller of the object itself or of one of its parents.
const Component* carriedBy(SceneObject object);

}  // namespace rodovia::physics
