// Trigger zones, the elevator and spinning props.

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/GameComponents.h"
#include "host/AnimationController.h"
#include "host/Rotation.h"
#include "support/GameCalls.h"
#include "support/TestWorld.h"
#include "world/Elevador.h"
#include "world/Rotacao.h"

namespace rodovia::test {
namespace {

using ::testing::IsEmpty;

// Volumes, the elevator and spinning props are checked by placing bodies or delivering trigger
// events directly, then reading active flags, animation flags or rotation. An event that comes
// from a moved body needs two frames, one to detect the overlap and one to deliver it, whereas
// deliverTrigger reaches the component at once. Elevator operations and events only select a
// state, which the next frame writes to the animation. Scene mistakes are read from the list that
// load() returns.
constexpr const char* kZone = R"({"objects": [
  {"name": "WalkControls"},
  {"name": "DriveControls", "active": false},
  {"name": "Zone", "position": [0, 0, 0], "components": [
    {"type": "TriggerVolume", "fields": {"shape": "box", "size": [4, 4, 4]}},
    {"type": "Trigger", "fields": {"Objeto": "DriveControls", "MobileDrag": "WalkControls"}}]},
  {"name": "Walker", "position": [10, 0, 0], "components": [{"type": "Body", "fields": {"radius": 0.5}}]},
  {"name": "Driver", "position": [-10, 0, 0], "components": [{"type": "Body", "fields": {"radius": 0.5}}]}]})";

// True means the inside arrangement, DriveControls on and WalkControls off. The swap check is
// non-fatal, so a broken pair is reported and the caller's own expectation still runs.
bool inside(TestWorld& world) {
  const bool drive = world.object("DriveControls").activeSelf();
  EXPECT_NE(drive, world.object("WalkControls").activeSelf()) << "the two sets always swap";
  return drive;
}

TEST(TriggerZone, SwapsOnEnterAndTheFirstOfTwoBodiesToLeaveSwapsBack) {
  TestWorld world;
  addGameComponents(world.registry);
  world.load(kZone);
  world.frames();
  EXPECT_FALSE(inside(world));

  // The box is 4 wide and centred on the origin, so its face is at x = 2; a sphere of radius 0.5
  // at 2.4 reaches back to 1.9 and overlaps by 0.1.
  world.object("Walker").setPosition({2.4f, 0.0f, 0.0f});  // the sphere touches the box
  world.frames();  // the overlap pass sees it at the end of this frame...
  EXPECT_FALSE(inside(world));
  world.frames();  // ...and the event arrives at the start of the next
  EXPECT_TRUE(inside(world));

  world.object("Driver").setPosition({0.0f, 0.0f, 1.0f});
  world.frames(2);
  // A second enter sets the same arrangement again; a zone that toggled would have swapped back
  // here.
  EXPECT_TRUE(inside(world));

  world.object("Walker").setPosition({10.0f, 0.0f, 0.0f});
  world.frames(2);
  EXPECT_FALSE(inside(world)) << "every body counts: the Driver is still inside, yet it swaps back";
  EXPECT_THAT(world.errors(), IsEmpty());
}

TEST(TriggerZone, ALeaveWithoutAnEnterStillSetsTheOutsideArrangement) {
  TestWorld world;
  addGameComponents(world.registry);
  world.load(kZone);
  // The inside arrangement is set by hand because no body has entered, which leaves the leave
  // event as the only thing that can swap it back.
  world.object("DriveControls").setActive(true);
  world.object("WalkControls").setActive(false);
  world.runtime.deliverTrigger(world.object("Zone"), false);
  EXPECT_FALSE(inside(world));
}

TEST(TriggerZone, ZonesAndVolumesWithoutTheirPartnerAreProblemsForTheLevelDesigner) {
  struct Case {
    const char* components;
    const char* problem;  // empty: none
  };
  // The first three cases each lack one partner. The last has both, and its two references point
  // at Zone itself so that no unset field adds a problem.
  const Case cases[] = {
      {R"({"type": "Trigger"})", "Trigger needs a TriggerVolume on its own object"},
      {R"({"type": "Elevador", "fields": {"Boleanas": [false, false, false]}})",
       "Elevador needs a TriggerVolume on its own object"},
      {R"({"type": "TriggerVolume"})", "no component on this object answers the volume's"},
      {R"({"type": "TriggerVolume"},
          {"type": "Trigger", "fields": {"Objeto": "Zone", "MobileDrag": "Zone"}})",
       ""},
  };
  for (const Case& c : cases) {
    TestWorld world;
    addGameComponents(world.registry);
    // Each snippet is pasted into the components array, so one holding two objects separated by a
    // comma gives Zone two components.
    const auto problems = world.load(
        std::string(R"({"objects": [{"name": "Zone", "components": [)") + c.components + "]}]}");
    if (*c.problem == '\0') {
      EXPECT_THAT(problems, IsEmpty()) << c.components;
      continue;
    }
    // Contains allows further problems beside the expected one, such as unset references. The
    // pointer ends in components/0 because each failing case has a single component.
    EXPECT_THAT(problems, ::testing::Contains(::testing::AllOf(
                              ::testing::Field(&Problem::message, ::testing::HasSubstr(c.problem)),
                              ::testing::Field(&Problem::pointer, "/objects/0/components/0"))))
        << c.components;
  }
}

constexpr const char* kElevator = R"({"objects": [
  {"name": "Elevator", "components": [
    {"type": "AnimationController"},
    {"type": "TriggerVolume", "fields": {"shape": "sphere", "radius": 2}},
    {"type": "Elevador", "fields": {"Anim": "Elevator", "Boleanas": [false, false, false]}}]}]})";

TEST(Elevator, TheLastOperationOfAFrameIsWhatTheAnimationReceives) {
  TestWorld world;
  addGameComponents(world.registry);
  world.load(kElevator);
  auto& anim = world.component<AnimationController>("Elevator");
  // Both operations run before any frame, so the later one, CloseElevador, replaces the choice of
  // the first and Subir is never seen by the animation.
  call(world, "Elevator:Elevador.OpenElevador");
  call(world, "Elevator:Elevador.CloseElevador");
  EXPECT_FALSE(anim.getBool("Descer")) << "the operations themselves never touch the animation";
  world.frames();
  EXPECT_FALSE(anim.getBool("Subir"));
  EXPECT_TRUE(anim.getBool("Descer"));
  EXPECT_FALSE(anim.getBool("State"));

  // Leaving the volume selects State from any state, and other writes are overwritten each frame.
  world.runtime.deliverTrigger(world.object("Elevator"), false);
  // Set by hand after the leave event, this flag must be false again after one frame, which shows
  // that the component writes the unselected flags too.
  anim.setBool("Subir", true);
  world.frames();
  EXPECT_FALSE(anim.getBool("Subir"));
  EXPECT_FALSE(anim.getBool("Descer"));
  EXPECT_TRUE(anim.getBool("State"));
  EXPECT_THAT(world.errors(), IsEmpty());
}

TEST(SpinningProp, TurnsTenTimesItsSpeedInDegreesPerSecondWhateverTheFrameTime) {
  struct Case {
    float speed, frameTime;
    int frames;
    float degrees;  // about Z after those frames
  };
  // Degrees are speed x 10 x frame time x frames: 20 x 10 x 54/60 = 180, and -15 x 10 x 0.1 x 6 =
  // -90.
  for (const Case c : {Case{20, 1.0f / 60, 54, 180},  // 200 degrees a second: 0.9 s
                       Case{20, 1.0f / 30, 27, 180},  // the same at half the frame rate
                       // A quarter turn tells the two ways apart; half a turn would not.
                       Case{-15, 0.1f, 6, -90},  // the other way
                       Case{15, 0.1f, 6, 90},    // the same speed forwards
                       Case{0, 0.5f, 4, 0}}) {   // stopped
    TestWorld world;
    addGameComponents(world.registry);
    world.load(R"({"objects": [{"name": "Prop", "components": [{"type": "Rotacao"}]}]})");
    world.component<Rotacao>("Prop").velocidade = c.speed;
    world.runtime.setFrameTime(c.frameTime);
    world.frames(c.frames);
    const glm::quat expected = rotationFromEulerDegrees({0.0f, 0.0f, c.degrees});
    // Orientations are compared by the angle between them, with a small tolerance because up to 54
    // separate steps accumulate rounding.
    EXPECT_LT(angleBetweenDegrees(world.object("Prop").localRotation(), expected), 0.01f)
        << c.speed << " at " << c.frameTime;
  }
}

}  // namespace
}  // namespace rodovia::test
