#pragma once
// What the readers of scene files (objects, fields, clips) say of a JSON value that is not what
// they expected: one wording for every reader.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace rodovia {

// The kind of a value, for a message: "null", "a bool", "an integer", "a number with a
// fraction", "a string", "an array", "an object".
const char* jsonKind(const nlohmann::json& j);

// A value read as a 32-bit float: the number, or what is wrong with it.
struct JsonFloat {
  std::optional<float> value;
  std::string problem;  // set when value is not
};
JsonFloat readJsonFloat(const nlohmann::json& j);

}  // namespace rodovia
