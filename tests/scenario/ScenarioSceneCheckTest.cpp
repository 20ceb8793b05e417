// The runner checks every scene a script loads before it plays a step, and the load step later
// loads what that check read: the run reads each scene file once.

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "scenario/ScenarioRunner.h"
#include "scenario/ScenarioScript.h"
#include "support/SceneFolder.h"
#include "support/TestWorld.h"

namespace rodovia::test {
namespace {

TEST(ScenarioSceneCheck, AScriptLoadsTheScenesItsCheckRead) {
  SceneFolder folder;
  folder.write("A", R"({"objects": [{"name": "First"}]})");
  TestWorld world{SceneCatalogue(folder.path())};
  const ParsedScript parsed = parseScript("load A\nframe\n", "once.scn", world.registry);
  ASSERT_TRUE(parsed.errors.empty());
  std::ostringstream err;
  ScenarioRunner runner(world.runtime, world.log, err);
  ASSERT_TRUE(runner.sceneProblems(parsed.script).empty());
  folder.write("A", R"({"objects": [{"name": "Second"}]})");
  runner.play(parsed.script);
  EXPECT_EQ(runner.failures(), 0) << err.str();
  EXPECT_TRUE(world.scene().find("First").isSet());
  EXPECT_FALSE(world.scene().find("Second").isSet());
}

}  // namespace
}  // namespace rodovia::test
