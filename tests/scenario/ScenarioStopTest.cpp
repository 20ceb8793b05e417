// A front end's presenter and its request to stop: the presenter runs at the end of every frame,
// once the frame's destructions are carried out, and a stop asked for there ends a script
// between its steps and inside a step that runs frames.

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "scenario/ScenarioRunner.h"
#include "scenario/ScenarioScript.h"
#include "support/TestWorld.h"

namespace rodovia::test {
namespace {

constexpr const char* kScene = R"({"scene": "Test", "objects": [{"name": "Crate"}]})";

TEST(Presenter, RunsAtTheEndOfEveryFrameOnceItsDestructionsAreDone) {
  TestWorld world;
  world.load(kScene);
  const SceneObject crate = world.object("Crate");
  int presented = 0;
  bool crateGoneWhenPresented = false;
  world.runtime.setPresenter([&] {
    ++presented;
    crateGoneWhenPresented = !crate.alive();
  });
  crate.destroy();
  world.frames(2);
  EXPECT_EQ(presented, 2);
  EXPECT_TRUE(crateGoneWhenPresented);
  world.runtime.setPresenter({});
  world.frames(1);
  EXPECT_EQ(presented, 2) << "a presenter taken away is not called";
}

TEST(Presenter, AStopAskedForDuringAScriptEndsItsFramesAndTheStepsLeft) {
  struct Case {
    const char* script;
    std::uint64_t framesRun;
  };
  // The presenter asks to stop at the end of the third frame.
  const Case cases[] = {
      {"frame 10\nframe 5\n", 3},  // inside the first step; the second is not played
      {"frame 3\nframe 5\n", 3},   // right at the end of a step
      {"frame 2\nframe\nframe 9\n", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    TestWorld world;
    world.load(kScene);
    world.runtime.setPresenter([&] {
      if (world.runtime.frameCount() == 3) world.runtime.requestStop();
    });
    const ParsedScript parsed = parseScript(c.script, "stop.scn", world.registry);
    ASSERT_TRUE(parsed.errors.empty());
    std::ostringstream err;
    ScenarioRunner runner(world.runtime, world.log, err);
    runner.play(parsed.script);
    EXPECT_EQ(world.runtime.frameCount(), c.framesRun);
    EXPECT_EQ(runner.failures(), 0) << err.str();
  }
}

}  // namespace
}  // namespace rodovia::test
