// Boarding and leaving a car, and following an object.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/GameComponents.h"
#include "host/VehicleController.h"
#include "ownership/Boarding.h"
#include "support/GameCalls.h"
#include "support/TestWorld.h"

namespace rodovia::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The character's camera and controls stand on their own, not under the character, so that
// hiding the character cannot pass for hiding them.
constexpr const char* kCars = R"({"objects": [
  {"name": "Character", "position": [1, 0, 1]}, {"name": "CharacterCamera"}, {"name": "CharacterControls"},
  {"name": "DriveCamera", "active": false}, {"name": "DriveControls", "active": false},
  {"name": "Car1", "position": [10, 0, 0], "children": [{"name": "Door", "position": [-2, 0, 0]}],
   "components": [{"type": "VehicleController", "enabled": false},
     {"type": "UnlockVehicle", "fields": {"VehicleCanvas": "DriveControls", "CameraPersonagem": "CharacterCamera",
      "CameraCarro": "DriveCamera", "CanvasPersonagem": "CharacterControls", "Personagem": "Character",
      "Target": "Car1/Door", "Target1": "Character"}}]},
  {"name": "Car2", "components": [{"type": "VehicleController", "enabled": false},
     {"type": "UnlockVehicle"}]}]})";

// Whether each object that boarding switches is shown while driving; leaving shows the others.
struct Switched {
  const char* path;
  bool whileDriving;
};
// The first two entries start inactive in kCars and the other three start active, so Unlock has to
// flip all five, and a switch it misses shows up as a mismatch.
constexpr Switched kSwitched[] = {{"DriveCamera", true},
                                  {"DriveControls", true},
                                  {"CharacterCamera", false},
                                  {"CharacterControls", false},
                                  {"Character", false}};

// One table serves both states: an object should be active exactly when its whileDriving equals
// driving. With driving false, DriveCamera gives true == false, so it must be hidden, and
// Character gives false == false, so it must be shown.
void expectDriving(TestWorld& world, bool driving) {
  for (const Switched& s : kSwitched)
    EXPECT_EQ(world.object(s.path).activeSelf(), s.whileDriving == driving)
        << s.path << (driving ? " while driving" : " while walking");
}

TEST(Boarding, UnlockHandsControlToTheCarAndBlockPutsTheCharacterAtTheDoorInTheSameCall) {
  TestWorld world;
  addGameComponents(world.registry);
  world.load(kCars);
  // Reading the errors also clears them, which is what lets the IsEmpty check at the end cover
  // only Unlock and Block.
  world.errors();  // Car2's references are left out on purpose: it only has to stay put
  call(world, "Car1:UnlockVehicle.Unlock");
  EXPECT_TRUE(world.component<VehicleController>("Car1").enabled());
  // Car2 carries the same two components, so an Unlock that enabled controllers beyond its own car
  // would fail here.
  EXPECT_FALSE(world.component<VehicleController>("Car2").enabled());
  expectDriving(world, true);

  // Moving the car between the two calls separates the door's current position from the one it had
  // at boarding, x = 8.
  world.object("Car1").setPosition({30.0f, 0.0f, 5.0f});  // drive off
  call(world, "Car1:UnlockVehicle.Block");
  EXPECT_FALSE(world.component<VehicleController>("Car1").enabled());
  expectDriving(world, false);
  // No frame runs after Block, so the call itself must have moved the character. Door is a child
  // at local x = -2, so with the car at x = 30 it stands at 28, with z = 5.
  const glm::vec3 at = world.object("Character").position();
  EXPECT_FLOAT_EQ(at.x, 28.0f);
  EXPECT_FLOAT_EQ(at.z, 5.0f);
  EXPECT_THAT(world.errors(), IsEmpty());
}

TEST(Boarding, LeavingWithoutADoorShowsTheCharacterWhereItWas) {
  TestWorld world;
  addGameComponents(world.registry);
  world.load(kCars);
  world.errors();
  // Target is the door reference, emptied only after loading so that the rest of the car stays
  // wired.
  world.component<UnlockVehicle>("Car1").Target = SceneObject();
  call(world, "Car1:UnlockVehicle.Unlock");
  world.object("Car1").setPosition({30.0f, 0.0f, 5.0f});
  call(world, "Car1:UnlockVehicle.Block");
  // The single entry covers both calls: Unlock works without a door, and Block reports the missing
  // one. The checks below show that Block still disables the controller and switches the objects
  // back.
  EXPECT_THAT(world.errors(), ElementsAre(HasSubstr("UnlockVehicle.Block: MissingReference")));
  EXPECT_FALSE(world.component<VehicleController>("Car1").enabled());
  expectDriving(world, false);
  EXPECT_EQ(world.object("Character").position(), glm::vec3(1.0f, 0.0f, 1.0f));
}

TEST(Boarding, ACarWithoutAVehicleControllerFailsBeforeAnythingChanges) {
  TestWorld world;
  addGameComponents(world.registry);
  world.load(R"({"objects": [{"name": "Shown", "active": false},
    {"name": "Wreck", "components": [{"type": "UnlockVehicle", "fields": {"VehicleCanvas": "Shown"}}]}]})");
  // Contains tolerates other load errors, such as those for the references Wreck leaves unset.
  // This read also empties the list for the exact match after Unlock.
  EXPECT_THAT(world.errors(), Contains(HasSubstr("UnlockVehicle needs a VehicleController")));
  call(world, "Wreck:UnlockVehicle.Unlock");
  // Shown is wired as VehicleCanvas, which a successful Unlock would activate. Still being
  // inactive proves that the controller is checked before the canvas is switched.
  EXPECT_FALSE(world.object("Shown").activeSelf());
  EXPECT_THAT(world.errors(), ElementsAre(HasSubstr("has no VehicleController")));
}

// The component sits on a third object, Follow, and moves Target1 to Target. Car and Shadow start
// with different rotations, so a copied rotation could not go unnoticed.
TEST(Following, TheFollowerTakesThePositionNotTheRotation) {
  TestWorld world;
  addGameComponents(world.registry);
  world.load(R"({"objects": [{"name": "Car", "position": [5, 1, 2], "rotation": [0, 90, 0]},
    {"name": "Shadow", "rotation": [0, 0, 30]},
    {"name": "Follow", "components": [{"type": "PositionPersonagem", "fields": {"Target": "Car", "Target1": "Shadow"}}]}]})");
  // Taken before the frame runs; the exact comparison below works because an untouched quaternion
  // keeps identical components.
  const glm::quat before = world.object("Shadow").localRotation();
  world.frames();
  EXPECT_EQ(world.object("Shadow").position(), glm::vec3(5.0f, 1.0f, 2.0f));
  EXPECT_EQ(world.object("Shadow").localRotation(), before);
}

}  // namespace
}  // namespace rodovia::test
