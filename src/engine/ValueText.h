#pragma once
// Values as text, the way `rodovia describe` and scenario failures print them.

#include <string>

#include "host/Describe.h"
#include "host/FloatText.h"

namespace rodovia {

// true, 3, 0.5, "text", [1, 0, 0, 1], Parent/Child (an object's path), null.
std::string scalarText(const Scalar& value);
// As scalarText, or [a, b, ...] for an array, or "unset".
std::string valueText(const FieldValue& value, const FieldType& type);

}  // namespace rodovia
