// The same scenario played twice, as two runs of `rodovia run` would play it, leaves every object
// of the scene in the same place: driving and walking are repeatable, so scripts can expect
// where things end up.

#include <map>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/GameComponents.h"
#include "engine/GameLog.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "physics/ScenePhysics.h"
#include "scenario/ScenarioRunner.h"
#include "scenario/ScenarioScript.h"

namespace rodovia::physics::test {
namespace {

using Positions = std::map<std::string, glm::vec3>;

void collect(const Scene& scene, SceneObject object, Positions& out) {
  out[object.path()] = object.position();
  for (const SceneObject& child : scene.children(object)) collect(scene, child, out);
}

Positions play(const Registry& registry) {
  const std::string source = RODOVIA_SOURCE_DIR;
  const ParsedScript parsed = readScript(source + "/tests/scenarios/driving.scn", registry);
  EXPECT_TRUE(parsed.errors.empty());
  GameLog log;
  Runtime runtime(registry, log, SceneCatalogue(source + "/tests/scenarios/scenes"));
  runtime.setSimulation(std::make_unique<ScenePhysics>());
  std::ostringstream err;
  ScenarioRunner runner(runtime, log, err);
  runner.play(parsed.script);
  EXPECT_EQ(runner.failures(), 0) << err.str();
  Positions out;
  for (const SceneObject& root : runtime.scene().roots()) collect(runtime.scene(), root, out);
  return out;
}

TEST(ScenarioRepeat, TheSameDrivingScriptTwiceLeavesEveryObjectInTheSamePlace) {
  Registry registry;
  addAllComponents(registry);
  const Positions first = play(registry);
  const Positions second = play(registry);
  ASSERT_EQ(first.size(), second.size());
  ASSERT_GT(first.size(), 10u);
  for (const auto& [path, at] : first) {
    ASSERT_TRUE(second.count(path)) << path;
    EXPECT_LT(glm::distance(at, second.at(path)), 1e-4f) << path;
  }
  EXPECT_GT(first.at("Car").z, 50) << "the car did drive";
}

}  // namespace
}  // namespace rodovia::physics::test
