#pragma once
// What is wrong with a body's parameters, in words that name the field, for `rodovia check` and
// for the world itself (which refuses parameters that have problems). An empty list means fine.

#include <string>
#include <vector>

#include "physics/Params.h"

namespace rodovia::physics {

std::vector<std::string> problemsOf(const ColliderParams& params);
std::vector<std::string> problemsOf(const VehicleParams& params);
std::vector<std::string> problemsOf(const CharacterParams& params);

}  // namespace rodovia::physics
