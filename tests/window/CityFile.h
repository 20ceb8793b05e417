#pragma once
// The game's City scene file read as JSON, for window tests that place their camera by where
// City puts things, or write a copy of City with an object of their own in it.

#include <string>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

namespace rodovia::test {

// scenes/City.json of the project.
nlohmann::json readCity();
// The object of `objects` (a scene's "objects" or an object's "children") with this name, or
// nullptr.
const nlohmann::json* child(const nlohmann::json& objects, const std::string& name);
// A scene file's [x, y, z].
glm::vec3 vec(const nlohmann::json& v);

}  // namespace rodovia::test
