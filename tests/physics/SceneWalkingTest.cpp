// The walking character of a scene: it walks at its speed, stops at parked cars and walls, stands
// still while hidden and starts again where its object stands.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/Physics.h"
#include "physics/ObjectPose.h"
#include "physics/SceneWorld.h"

namespace rodovia::physics::test {
namespace {

TEST(SceneWalking, TheCharacterWalksAtItsSpeedTowardsTheInputAndFacesThatWay) {
  struct Case {
    float walkSpeed;
    glm::vec2 input;
    glm::vec3 after2s;
  };
  const Case cases[] = {{4, {1, 0}, {8, 0, 0}},
                        {2.5f, {0, -1}, {0, 0, -5}},
                        {4, {3, 4}, {4.8f, 0, 6.4f}}};  // longer than 1 counts as 1
  for (const Case& c : cases) {
    SCOPED_TRACE(c.walkSpeed);
    SceneWorld s;
    s.load(onGround(walker(0, 0, c.walkSpeed)));
    s.world.runtime.setControls({0, 0, false, c.input});
    s.run(2);
    EXPECT_NEAR(s.speed("Walker"), c.walkSpeed, 0.05f);
    EXPECT_LT(glm::distance(s.at("Walker"), c.after2s), 0.1f);
    const glm::vec3 facing = s.world.object("Walker").worldRotation() * glm::vec3(0, 0, 1);
    EXPECT_LT(glm::distance(facing, glm::normalize(glm::vec3(c.input.x, 0, c.input.y))), 0.01f);
    s.world.runtime.setControls({});
    s.run(0.1f);
    EXPECT_NEAR(s.speed("Walker"), 0, 1e-3f);
  }
}

TEST(SceneWalking, AParkedCarStopsTheCharacter) {
  SceneWorld s;
  s.load(onGround(car("Car", 0, 6, false) + ", " + walker(0, 0)));
  s.run(0.5f);
  const glm::vec3 parked = s.at("Car");
  s.walk(0, 1, 4);
  // The car's rear is at 6 - 2.1; the character's radius is 0.35.
  EXPECT_LT(s.at("Walker").z, 6 - 2.1f - 0.3f);
  EXPECT_GT(s.at("Walker").z, 2.5f);
  EXPECT_LT(glm::distance(s.at("Car"), parked), 0.01f) << "a character moves no car";
}

// Hidden (as while driving a car) it stands still whatever the controls; shown again it starts
// at rest where its object was put meanwhile.
TEST(SceneWalking, HiddenItStandsStillShownAgainItStartsWhereItsObjectIs) {
  SceneWorld s;
  s.load(onGround(walker(0, 0)));
  s.world.object("Walker").setActive(false);
  s.walk(1, 0, 1);
  EXPECT_EQ(s.at("Walker"), glm::vec3(0, 0, 0));
  EXPECT_FALSE(s.physics->speed(s.world.object("Walker")).has_value());

  s.world.object("Walker").setPosition({5, 0, 5});
  s.world.object("Walker").setActive(true);
  s.run(0.5f);
  EXPECT_LT(glm::distance(s.at("Walker"), glm::vec3(5, 0, 5)), 0.01f);
  s.walk(0, 1, 1);
  EXPECT_NEAR(s.at("Walker").z, 9, 0.1f);

  // A disabled motor hides it too.
  s.world.component<CharacterMotor>("Walker").setEnabled(false);
  s.walk(0, 1, 1);
  EXPECT_NEAR(s.at("Walker").z, 9, 0.1f);
}

TEST(SceneWalking, AMovedCharacterStandsThereAtRest) {
  SceneWorld s;
  s.load(onGround(walker(0, 0)));
  s.world.runtime.setControls({0, 0, false, {1, 0}});
  s.run(1);
  s.world.runtime.place(s.world.object("Walker"), {-10, 0, 3});
  EXPECT_EQ(s.speed("Walker"), 0.0f);
  s.world.runtime.setControls({});
  s.run(0.5f);
  EXPECT_LT(glm::distance(s.at("Walker"), glm::vec3(-10, 0, 3)), 0.01f);
}

// Walked off the edge of the world, the character falls; it is put back where it last stood,
// with an error line naming it.
TEST(SceneWalking, ACharacterThatLeavesTheWorldComesBackWithAnErrorLine) {
  SceneWorld s;
  s.load(R"({"objects": [{"name": "Deck", "position": [0, -0.5, 0], "components": [
      {"type": "Collider", "fields": {"size": [6, 1, 6]}}]}, )" +
         walker(0, 0) + "]}");
  s.walk(1, 0, 2);
  s.world.runtime.setControls({});
  s.run(6);
  const std::vector<std::string> errors = s.world.errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors.front().rfind("Walker left the world at (", 0), 0u) << errors.front();
  EXPECT_LT(std::abs(s.at("Walker").x), 3.0f) << "on the deck again";
  EXPECT_NEAR(s.at("Walker").y, 0, 0.01f);
}

}  // namespace
}  // namespace rodovia::physics::test
