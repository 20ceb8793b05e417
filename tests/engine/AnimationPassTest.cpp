// The animation pass on a scene: a controller's parameters choose its state (the first that is
// true; none true keeps it), the state's clip moves the objects below the controller, a
// transition blends from the pose the last state left, a state without a clip holds the pose,
// and a state that starts at the "nearest" time goes on from where its objects are.

#include <gtest/gtest.h>

#include "host/AnimationController.h"
#include "host/Rotation.h"
#include "support/TestWorld.h"

namespace rodovia::test {
namespace {

// A lift whose cabin rises 6 m in 4 s ("Up") and comes down in 2 s ("Down"), its door turning
// open by 90 degrees on the way up; "Hold" keeps it where it is.
constexpr const char* kLift = R"({"objects": [{"name": "Lift", "position": [10, 0, 0],
  "components": [{"type": "AnimationController", "fields": {
    "clips": [
      {"name": "Up", "length": 4, "tracks": [
        {"path": "Cabin", "keys": [[0, [0, 0, 0]], [4, [0, 6, 0]]]},
        {"path": "Cabin/Door", "property": "rotation", "keys": [[0, [0, 0, 0]], [4, [0, 90, 0]]]}]},
      {"name": "Down", "length": 2, "tracks": [
        {"path": "Cabin", "keys": [[0, [0, 6, 0]], [2, [0, 0, 0]]]}]}],
    "states": [
      {"name": "GoingUp", "clip": "Up", "when": "Up", "transition": 0, "from": "nearest"},
      {"name": "GoingDown", "clip": "Down", "when": "Down", "transition": 0.5},
      {"name": "Held", "when": "Hold"}]}}],
  "children": [{"name": "Cabin", "children": [{"name": "Door", "position": [1, 0, 0]}]}]}]})";

class AnimationPassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EXPECT_TRUE(world.load(kLift).empty());
    world.runtime.setFrameTime(0.25f);
  }
  AnimationController& lift() { return world.component<AnimationController>("Lift"); }
  // Only `parameter` true, as the elevator sets its three flags.
  void choose(const char* parameter) {
    for (const char* p : {"Up", "Down", "Hold"})
      lift().setBool(p, std::string_view(p) == parameter);
  }
  float height() { return world.object("Lift/Cabin").position().y; }
  float doorTurn() {
    return angleBetweenDegrees(world.object("Lift/Cabin/Door").localRotation(),
                               rotationFromEulerDegrees({0, 0, 0}));
  }

  TestWorld world;
};

TEST_F(AnimationPassTest, NothingMovesUntilAParameterChoosesAState) {
  world.frames(4);
  EXPECT_EQ(lift().currentState(), nullptr);
  EXPECT_FLOAT_EQ(height(), 0.0f);
}

TEST_F(AnimationPassTest, AStatesClipMovesTheObjectsBelowTheControllerAndHoldsItsEnd) {
  choose("Up");
  struct Step {
    int frames;
    float height;
    float doorDegrees;
  };
  // Quarter-second frames along a 4 s clip, then past its end.
  const Step steps[] = {
      {1, 0.375f, 5.625f}, {3, 1.5f, 22.5f}, {4, 3.0f, 45.0f}, {8, 6.0f, 90.0f}, {4, 6.0f, 90.0f}};
  for (const Step& s : steps) {
    world.frames(s.frames);
    EXPECT_NEAR(height(), s.height, 1e-4f);
    EXPECT_NEAR(doorTurn(), s.doorDegrees, 0.05f);
  }
  ASSERT_NE(lift().currentState(), nullptr);
  EXPECT_EQ(lift().currentState()->name, "GoingUp");
  // World positions follow the lift's own place.
  EXPECT_FLOAT_EQ(world.object("Lift/Cabin/Door").position().x, 11.0f);
}

TEST_F(AnimationPassTest, AStateWithoutAClipHoldsAndANearestStartGoesOnFromThere) {
  choose("Up");
  world.frames(4);  // 1 s: 1.5 m
  choose("Hold");
  world.frames(8);
  EXPECT_NEAR(height(), 1.5f, 1e-4f);
  EXPECT_EQ(lift().currentState()->name, "Held");
  // Up again: on from 1.5 m, not back to the bottom.
  choose("Up");
  world.frames(1);
  EXPECT_NEAR(height(), 1.875f, 1e-3f);
  world.frames(3);
  EXPECT_NEAR(height(), 3.0f, 1e-3f);
}

TEST_F(AnimationPassTest, ATransitionBlendsThePoseLeftIntoTheNewStates) {
  choose("Up");
  world.frames(8);  // 2 s: 3 m
  choose("Down");   // from its start (6 m), blended in over half a second
  // Down's own pose after 0.25 s is 5.25 m, after 0.5 s 4.5 m; blended from 3 m by 0.5 and 1.
  world.frames(1);
  EXPECT_NEAR(height(), 3.0f + (5.25f - 3.0f) * 0.5f, 1e-4f);
  world.frames(1);
  EXPECT_NEAR(height(), 4.5f, 1e-4f);
  world.frames(6);
  EXPECT_NEAR(height(), 0.0f, 1e-4f);
  // Down has no track for the door: it stays as Up left it.
  EXPECT_NEAR(doorTurn(), 45.0f, 0.05f);
}

TEST_F(AnimationPassTest, TheFirstTrueParameterChoosesAndNoneTrueKeepsTheState) {
  lift().setBool("Down", true);
  lift().setBool("Up", true);  // listed first: it wins
  world.frames(4);
  EXPECT_EQ(lift().currentState()->name, "GoingUp");
  choose("nothing");
  world.frames(4);
  EXPECT_EQ(lift().currentState()->name, "GoingUp");
  EXPECT_NEAR(height(), 3.0f, 1e-4f);
}

TEST_F(AnimationPassTest, ADisabledControllerOrAnInactiveObjectDoesNotPlay) {
  choose("Up");
  lift().setEnabled(false);
  world.frames(4);
  EXPECT_FLOAT_EQ(height(), 0.0f);
  lift().setEnabled(true);
  world.object("Lift").setActive(false);
  world.frames(4);
  EXPECT_FLOAT_EQ(height(), 0.0f);
  world.object("Lift").setActive(true);
  world.frames(4);
  EXPECT_NEAR(height(), 1.5f, 1e-4f);
}

}  // namespace
}  // namespace rodovia::test
