#pragma once
// What is wrong with a body's parameters, in words that name the field (and its range), for
// `rodovia check` and for the world itself. An empty list means fine.
//
// Two sets of rules: the world refuses only what it cannot simulate at all (a number that is not
// finite, a mass or size that is not above 0), and puts back whatever a step throws out of it;
// a scene's bodies are held to ranges a real car, kerb or person falls in, which `rodovia check`
// reports and a scene load refuses, so a scene cannot fling its cars out of the world every step.

#include <string>
#include <vector>

#include "physics/Params.h"

namespace rodovia::physics {

// What the world refuses.
std::vector<std::string> problemsOf(const ColliderParams& params);
std::vector<std::string> problemsOf(const VehicleParams& params);
std::vector<std::string> problemsOf(const CharacterParams& params);

// What a scene may not give its bodies: all of the above, and values outside each field's
// range ("massKg must be between 10 and 100000, not 1e-30").
std::vector<std::string> sceneProblemsOf(const ColliderParams& params);
std::vector<std::string> sceneProblemsOf(const VehicleParams& params);
std::vector<std::string> sceneProblemsOf(const CharacterParams& params);

}  // namespace rodovia::physics
