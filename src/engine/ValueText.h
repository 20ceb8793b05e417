#pragma once
// Values as text, the way `rodovia describe` and scenario failures print them.

#include <string>

#include <glm/vec3.hpp>

#include "host/Describe.h"
#include "host/FloatText.h"

namespace rodovia {

// true, 3, 0.5, "text", [1, 0, 0, 1], Parent/Child (an object's path), null.
std::string scalarText(const Scalar& value);
// As scalarText, or [a, b, ...] for an array, or "unset".
std::string valueText(const FieldValue& value, const FieldType& type);
// A place in the world, to the centimetre: "(1.25, 0.00, -3.50)".
std::string pointText(const glm::vec3& p);

}  // namespace rodovia
