#pragma once
// The physics parameters of one of City's own cars, read from the shipped scene the way the game
// reads them: its VehicleController's fields, its body's Renderer and its wheel children, copied
// into a scene of their own.

#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "host/VehicleController.h"
#include "physics/BodyParams.h"
#include "support/TestWorld.h"

namespace rodovia::physics::test {

inline nlohmann::json cityCarObject(std::string_view name) {
  std::ifstream in(std::string(RODOVIA_SOURCE_DIR) + "/scenes/City.json");
  const nlohmann::json city = nlohmann::json::parse(in);
  for (const nlohmann::json& group : city["objects"]) {
    if (group["name"] != "PlayerCars") continue;
    for (const nlohmann::json& car : group["children"]) {
      if (car["name"] != name) continue;
      nlohmann::json copy = {{"name", name}, {"position", {0, 0.76, 0}}};
      copy["components"] = nlohmann::json::array();
      for (const nlohmann::json& c : car["components"])
        if (c["type"] == "VehicleController" || c["type"] == "Renderer")
          copy["components"].push_back(c);
      copy["children"] = nlohmann::json::array();
      for (const nlohmann::json& child : car["children"])
        if (child["name"].get<std::string>().rfind("Wheel", 0) == 0)
          copy["children"].push_back({{"name", child["name"]}, {"position", child["position"]}});
      return copy;
    }
  }
  throw std::runtime_error("City has no car " + std::string(name));
}

inline VehicleParams cityCar(std::string_view name) {
  rodovia::test::TestWorld world;
  const nlohmann::json scene = {{"objects", {cityCarObject(name)}}};
  world.load(scene.dump());
  return vehicleParams(world.component<VehicleController>(name));
}

}  // namespace rodovia::physics::test
