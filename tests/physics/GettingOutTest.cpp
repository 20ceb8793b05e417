// The character shown again beside a car it got out of stands at the door when there is room
// for it there, and otherwise at the first free place of the other door, behind the car and in
// front of it.

#include <string>

#include <gtest/gtest.h>

#include "physics/SceneWorld.h"

namespace rodovia::physics::test {
namespace {

// A wall 0.4 m thick and 3 m high with its middle at (x, z), `length` along Z or X.
std::string wall(const std::string& name, float x, float z, bool alongZ, float length) {
  const std::string size = alongZ ? "[0.4, 3, " + std::to_string(length) + "]"
                                  : "[" + std::to_string(length) + ", 3, 0.4]";
  return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", 1.5, " +
         std::to_string(z) + R"(], "components": [{"type": "Collider", "fields": {"size": )" +
         size + "}}]}";
}

struct Case {
  const char* where;
  std::string walls;
  glm::vec3 stands;
};

TEST(GettingOut, TheCharacterStandsWhereItFitsBesideTheCar) {
  // The default car at the origin facing +Z, 1.8 m wide and 4.2 m long; its door on its right
  // (-X) side, 1.5 m from its centre.
  const glm::vec3 door(-1.5f, 0, 0);
  const std::string rightWall = wall("RightWall", -1.4f, 0, true, 8);
  const std::string leftWall = wall("LeftWall", 1.4f, 0, true, 8);
  const Case cases[] = {
      {"in the open: at the door", "", door},
      {"a wall at the door: the other door", rightWall, {1.5f, 0, 0}},
      {"in an alley: behind", rightWall + ", " + leftWall, {0, 0, -2.75f}},
      {"in a dead end, facing out: in front",
       rightWall + ", " + leftWall + ", " + wall("Back", 0, -3, false, 3),
       {0, 0, 2.75f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    SceneWorld s;
    std::string objects = car("Car", 0, 0, false) + ", " + walker(10, 10);
    if (!c.walls.empty()) objects += ", " + c.walls;
    s.load(onGround(objects));
    s.run(0.5f);
    SceneObject character = s.world.object("Walker");
    character.setActive(false);
    s.run(0.1f);
    // As getting out does: shown again, with its feet at the door.
    character.setActive(true);
    character.setPosition(door);
    s.run(0.5f);
    const glm::vec3 at = s.at("Walker");
    EXPECT_NEAR(at.x, c.stands.x, 0.1f);
    EXPECT_NEAR(at.z, c.stands.z, 0.1f);
    EXPECT_NEAR(at.y, 0, 0.05f) << "on the ground";
  }
}

}  // namespace
}  // namespace rodovia::physics::test
