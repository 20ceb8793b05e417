// A front end's presenter and its request to stop: the presenter runs at the end of every frame,
// once the frame's destructions are carried out, and a stop asked for there ends a script
// between its steps and inside a step that runs frames. And a script played a frame at a time,
// as a browser's frame callbacks play it.

#include <sstream>
#include <string>
#include <vector>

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

TEST(ScenarioRunner, AdvancePlaysOneFrameACallWithTheStepsBetweenFramesAtOnce) {
  TestWorld world;
  world.load(kScene);
  world.runtime.setFrameTime(0.01f);
  // The walk holds its direction for 5 frames of 0.01 s and lets go before the next step.
  const ParsedScript parsed = parseScript("frame 2\nwalk 1 0 0.05\nexpect active Crate\nframe\n",
                                          "steps.scn", world.registry);
  ASSERT_TRUE(parsed.errors.empty());
  std::ostringstream err;
  ScenarioRunner runner(world.runtime, world.log, err);
  std::vector<float> walkAtFrame;
  world.runtime.setPresenter([&] { walkAtFrame.push_back(world.runtime.controls().walk.x); });
  runner.start(parsed.script);
  int calls = 0;
  while (runner.advance()) {
    ++calls;
    ASSERT_EQ(world.runtime.frameCount(), static_cast<std::uint64_t>(calls))
        << "each call runs exactly one frame";
  }
  EXPECT_EQ(calls, 8);
  EXPECT_FALSE(runner.advance()) << "an ended script stays ended";
  EXPECT_EQ(walkAtFrame, (std::vector<float>{0, 0, 1, 1, 1, 1, 1, 0}));
  EXPECT_EQ(runner.failures(), 0) << err.str();
}

TEST(ScenarioRunner, AStopDuringAHeldControlStillLetsItGo) {
  TestWorld world;
  world.load(kScene);
  world.runtime.setFrameTime(0.01f);
  world.runtime.setPresenter([&] {
    if (world.runtime.frameCount() == 2) world.runtime.requestStop();
  });
  const ParsedScript parsed = parseScript("walk 1 0 1\nframe 4\n", "stop.scn", world.registry);
  ASSERT_TRUE(parsed.errors.empty());
  std::ostringstream err;
  ScenarioRunner runner(world.runtime, world.log, err);
  runner.play(parsed.script);
  EXPECT_EQ(world.runtime.frameCount(), 2u);
  EXPECT_EQ(world.runtime.controls().walk.x, 0.0f) << "the walk held for 100 frames let go";
}

}  // namespace
}  // namespace rodovia::test
