#include "CityFile.h"

#include <filesystem>
#include <fstream>

namespace rodovia::test {

nlohmann::json readCity() {
  std::ifstream in(std::filesystem::path(RODOVIA_SOURCE_DIR) / "scenes" / "City.json");
  return nlohmann::json::parse(in);
}

const nlohmann::json* child(const nlohmann::json& objects, const std::string& name) {
  for (const nlohmann::json& o : objects)
    if (o.value("name", "") == name) return &o;
  return nullptr;
}

glm::vec3 vec(const nlohmann::json& v) {
  return {v.at(0).get<float>(), v.at(1).get<float>(), v.at(2).get<float>()};
}

}  // namespace rodovia::test
