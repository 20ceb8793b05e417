#include "engine/JsonValues.h"

#include <cmath>
#include <limits>

namespace rodovia {

const char* jsonKind(const nlohmann::json& j) {
  using Type = nlohmann::json::value_t;
  switch (j.type()) {
    case Type::null:
      return "null";
    case Type::boolean:
      return "a bool";
    case Type::string:
      return "a string";
    case Type::array:
      return "an array";
    case Type::object:
      return "an object";
    case Type::number_integer:
    case Type::number_unsigned:
      return "an integer";
    case Type::number_float:
      return "a number with a fraction";
    default:
      return "an unsupported value";
  }
}

JsonFloat readJsonFloat(const nlohmann::json& j) {
  if (!j.is_number()) return {std::nullopt, std::string("expected a number, found ") + jsonKind(j)};
  const double d = j.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
    return {std::nullopt, "expected a finite 32-bit float, found a number out of range"};
  return {static_cast<float>(d), {}};
}

}  // namespace rodovia
