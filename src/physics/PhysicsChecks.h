#pragma once
// The physics' rules for `rodovia check`, added to the registered component types: what the world
// would refuse or ignore, named by field, so a scene learns of it before a run.

namespace rodovia {
class Registry;
}

namespace rodovia::physics {

// Rules for Collider, VehicleController and CharacterMotor; the registry must hold those types.
void addPhysicsChecks(Registry& registry);

}  // namespace rodovia::physics
