// Where the runtime calls the physics of its scene: the step after the frame's per-frame
// operations and before the overlap pass (so a body it moves crosses a volume in that frame),
// a new world after a load's onCreate, the objects of a prefab, and moves by hand.

#include <memory>
#include <string>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Simulation.h"
#include "support/SceneFolder.h"
#include "support/TestWorld.h"

namespace rodovia::test {
namespace {

using ::testing::ElementsAre;

// Writes each call into the game log beside the Recorders' lines; its step puts the object
// called Walker into the zone at (0, 0, 10).
class JournalSimulation final : public Simulation {
 public:
  explicit JournalSimulation(Runtime& runtime) : runtime_(runtime) {}

  void sceneReplaced(Scene& scene) override {
    note(fmt::format("sceneReplaced, {} objects", scene.objectCount()));
  }
  void objectsAdded(Scene& scene) override {
    note(fmt::format("objectsAdded, {} objects", scene.objectCount()));
  }
  void step(Scene& scene, const Controls& controls, float frameSeconds) override {
    note(fmt::format("step {} {} {} {}", controls.throttle, controls.steer, controls.walk.x,
                     frameSeconds));
    if (SceneObject walker = scene.find("Walker"); walker.alive()) walker.setPosition({0, 0, 10});
  }
  void placed(SceneObject object) override { note("placed " + object.path()); }
  std::optional<float> speed(SceneObject) const override { return std::nullopt; }

 private:
  void note(const std::string& what) {
    runtime_.log().info(fmt::format("{} @{}", what, runtime_.frameCount() + 1));
  }
  Runtime& runtime_;
};

constexpr const char* kScene = R"({"objects": [
  {"name": "A", "components": [{"type": "Recorder"}]},
  {"name": "Zone", "position": [0, 0, 10], "components": [
     {"type": "TriggerVolume", "fields": {"size": [2, 2, 2]}},
     {"type": "Recorder", "fields": {"label": "Zone"}}]},
  {"name": "Walker", "position": [0, 0, -10], "components": [{"type": "Body"}]}]})";

TEST(SimulationHook, StepsAfterTheFramesOperationsAndBeforeTheOverlapPass) {
  TestWorld world;
  world.runtime.setSimulation(std::make_unique<JournalSimulation>(world.runtime));
  world.load(kScene);
  EXPECT_THAT(world.journal(),
              ElementsAre("A onCreate @1", "Zone onCreate @1", "sceneReplaced, 3 objects @1"));
  world.runtime.setControls({0.5f, -1, false, {0.25f, 0}});
  world.runtime.setFrameTime(0.25f);
  world.frames(2);
  // The walker the step moved is in the zone at the end of frame 1: the enter comes at the start
  // of frame 2, not a frame later.
  EXPECT_THAT(world.journal(),
              ElementsAre("A onStart @1", "Zone onStart @1", "A onFrame @1", "Zone onFrame @1",
                          "step 0.5 -1 0.25 0.25 @1", "Zone onTriggerEnter @2", "A onFrame @2",
                          "Zone onFrame @2", "step 0.5 -1 0.25 0.25 @2"));
}

TEST(SimulationHook, HearsOfScenesPrefabsAndMovesByHand) {
  SceneFolder prefabs;
  prefabs.write("Crate", R"({"objects": [{"name": "Crate"}]})");
  TestWorld world;
  world.runtime.setPrefabs(SceneCatalogue(prefabs.path()));
  world.load(kScene);
  world.journal();
  // A runtime with a scene already builds the new world of it at once.
  world.runtime.setSimulation(std::make_unique<JournalSimulation>(world.runtime));
  world.runtime.instantiate("Crate");
  world.runtime.place(world.object("A"), {1, 2, 3});
  EXPECT_EQ(world.object("A").position(), glm::vec3(1, 2, 3));
  world.load(R"({"objects": [{"name": "Only"}]})");
  EXPECT_THAT(world.journal(),
              ElementsAre("sceneReplaced, 3 objects @1", "objectsAdded, 4 objects @1",
                          "placed A @1", "sceneReplaced, 1 objects @1"));
}

}  // namespace
}  // namespace rodovia::test
