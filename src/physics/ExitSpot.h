#pragma once
// Where the walking character stands after getting out of a car: at the door when a capsule of
// its size fits there; otherwise at the first free place of the other door, behind the car and
// in front of it; at the door still when none is free.

#include <glm/vec3.hpp>

#include "physics/Params.h"
#include "physics/PhysicsWorld.h"
#include "physics/Pose.h"

namespace rodovia::physics {

// Whether the character's capsule standing with its feet at `feet` is clear of static geometry
// and cars (the ground under its feet aside).
bool capsuleFits(const PhysicsWorld& world, const CharacterParams& character,
                 const glm::vec3& feet);

// `door` is where the scene puts the character beside the car whose chassis (of `size`) stands
// at `car`.
glm::vec3 exitSpot(const PhysicsWorld& world, const CharacterParams& character,
                   const glm::vec3& door, const Pose& car, const glm::vec3& size);

}  // namespace rodovia::physics
