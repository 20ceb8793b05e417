// The scene's lists of what the frame's passes visit: the components with a frame hook, those
// still waiting for their onStart, and those of one class (the overlap pass's volumes and
// bodies). Each list is read as the object paths it holds, in scene order, as components are
// added (at load and from a prefab in the middle of a frame), enabled, activated and destroyed.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Registry.h"
#include "host/Physics.h"
#include "support/Probe.h"
#include "support/Recorder.h"
#include "support/SceneFolder.h"
#include "support/TestWorld.h"

namespace rodovia::test {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The Recorder is not declared to answer a volume's events (it records them all the same), so
// the loader says so of each volume beside one; nothing else may go wrong.
const auto kOnlyTheRecordersNotice = Each(HasSubstr("answers the volume's enter and leave events"));

std::vector<std::string> paths(const std::vector<Scene::Listed>& list) {
  std::vector<std::string> out;
  for (const Scene::Listed& l : list) out.push_back(l.component->object().path());
  return out;
}

TEST(PassLists, ATypeIsVisitedForTheHooksItsClassOverrides) {
  struct Case {
    const char* type;
    bool frame;
    bool start;
  };
  TestWorld world;
  for (const Case& c : {Case{"Recorder", true, true}, Case{"Probe", true, true},
                        Case{"Gauge", false, false}, Case{"Renderer", false, false},
                        Case{"TriggerVolume", false, false}, Case{"UiButton", false, false}}) {
    SCOPED_TRACE(c.type);
    const TypeDescription* type = world.registry.find(c.type);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->hasFrameHook, c.frame);
    EXPECT_EQ(type->hasStartHook, c.start);
  }
  EXPECT_NE(world.registry.find("Recorder")->classKey, world.registry.find("Probe")->classKey);
}

constexpr const char* kScene = R"({"objects": [
  {"name": "A", "components": [{"type": "Recorder"}, {"type": "Renderer"}]},
  {"name": "Off", "components": [{"type": "Recorder", "enabled": false}]},
  {"name": "Hidden", "active": false, "children": [
    {"name": "Kid", "components": [{"type": "Recorder"}]}]},
  {"name": "Zone", "components": [{"type": "TriggerVolume", "fields": {"size": [4, 4, 4]}},
                                  {"type": "Recorder"}]},
  {"name": "Walker", "position": [20, 0, 0], "components": [{"type": "Body"}]},
  {"name": "Driver", "components": [{"type": "Probe"}]}
]})";

TEST(PassLists, FollowTheComponentsAsTheyAreEnabledActivatedAndDestroyedBetweenFrames) {
  TestWorld world;
  world.load(kScene);
  Scene& scene = world.scene();
  EXPECT_THAT(paths(scene.withFrameHook()),
              ElementsAre("A", "Off", "Hidden/Kid", "Zone", "Driver"));
  EXPECT_THAT(paths(scene.awaitingStart()),
              ElementsAre("A", "Off", "Hidden/Kid", "Zone", "Driver"));
  EXPECT_THAT(paths(scene.ofClass<TriggerVolume>()), ElementsAre("Zone"));
  EXPECT_THAT(paths(scene.ofClass<Body>()), ElementsAre("Walker"));

  world.frames();
  EXPECT_THAT(paths(scene.awaitingStart()), ElementsAre("Off", "Hidden/Kid"));
  world.component<Recorder>("Off").setEnabled(true);
  world.frames();
  EXPECT_THAT(paths(scene.awaitingStart()), ElementsAre("Hidden/Kid"));
  world.object("Hidden").setActive(true);
  world.frames();
  EXPECT_THAT(paths(scene.awaitingStart()), IsEmpty());
  // Switched off again, a component stays listed: the pass skips it by its flags.
  world.component<Recorder>("A").setEnabled(false);
  world.frames();
  EXPECT_THAT(paths(scene.withFrameHook()),
              ElementsAre("A", "Off", "Hidden/Kid", "Zone", "Driver"));

  world.object("A").destroy();
  world.object("Zone").destroy();
  world.object("Walker").destroy();
  world.frames();
  EXPECT_THAT(paths(scene.withFrameHook()), ElementsAre("Off", "Hidden/Kid", "Driver"));
  EXPECT_THAT(paths(scene.ofClass<TriggerVolume>()), IsEmpty());
  EXPECT_THAT(paths(scene.ofClass<Body>()), IsEmpty());
  EXPECT_THAT(world.errors(), kOnlyTheRecordersNotice);
}

// In the middle of a frame: a component destroyed by an earlier one still has its frame (the
// destruction is carried out at the end of it) and none after; a prefab's components, made
// during the onFrame pass, start in the next frame and are then visited like the scene's own.
TEST(PassLists, FollowTheComponentsMadeAndDestroyedInTheMiddleOfAFrame) {
  SceneFolder prefabs;
  prefabs.write("Beacon", R"({"objects": [{"name": "Beacon", "components": [
      {"type": "Recorder"}, {"type": "TriggerVolume", "fields": {"size": [2, 2, 2]}}]}]})");
  TestWorld world;
  world.runtime.setPrefabs(SceneCatalogue(prefabs.path()));
  world.load(R"({"objects": [
    {"name": "Driver", "components": [{"type": "Probe"}]},
    {"name": "Late", "components": [{"type": "Recorder"}]},
    {"name": "Walker", "position": [50, 0, 0], "components": [{"type": "Body"}]}
  ]})");
  world.frames();
  world.journal();
  auto& driver = world.component<Probe>("Driver");
  Scene& scene = world.scene();
  SceneObject beacon;
  driver.frame = [&] {
    world.object("Late").destroy();
    beacon = world.runtime.instantiate("Beacon");
    beacon.setPosition({50, 0, 0});  // where the walker stands
    driver.frame = nullptr;
  };
  world.frames();
  EXPECT_THAT(world.journal(), ElementsAre("Beacon onCreate @2", "Late onFrame @2"));
  EXPECT_THAT(paths(scene.withFrameHook()), ElementsAre("Driver", "Beacon"));
  EXPECT_THAT(paths(scene.ofClass<TriggerVolume>()), ElementsAre("Beacon"));
  world.frames(2);
  EXPECT_THAT(world.journal(), ElementsAre("Beacon onTriggerEnter @3", "Beacon onStart @3",
                                           "Beacon onFrame @3", "Beacon onFrame @4"));

  // Made and destroyed within one frame: it never starts, and no list keeps it.
  driver.frame = [&] {
    world.runtime.instantiate("Beacon").destroy();
    beacon.destroy();
    driver.frame = nullptr;
  };
  world.frames(2);
  EXPECT_THAT(world.journal(), ElementsAre("Beacon onCreate @5", "Beacon onFrame @5"));
  EXPECT_THAT(paths(scene.withFrameHook()), ElementsAre("Driver"));
  EXPECT_THAT(paths(scene.awaitingStart()), IsEmpty());
  EXPECT_THAT(paths(scene.ofClass<TriggerVolume>()), IsEmpty());
  EXPECT_THAT(world.errors(), kOnlyTheRecordersNotice);
}

// A component made or enabled by an onStart is started in the same pass when it comes later in
// scene order; one enabled earlier in scene order waits for the next frame, as it always has.
TEST(PassLists, AStartPassTakesInWhatItsOwnOnStartsMake) {
  SceneFolder prefabs;
  prefabs.write("Beacon", R"({"objects": [{"name": "Beacon", "components": [
      {"type": "Recorder"}]}]})");
  TestWorld world;
  world.runtime.setPrefabs(SceneCatalogue(prefabs.path()));
  world.load(R"({"objects": [
    {"name": "Early", "components": [{"type": "Recorder", "enabled": false}]},
    {"name": "Driver", "components": [{"type": "Probe"}]}
  ]})");
  world.journal();
  auto& driver = world.component<Probe>("Driver");
  driver.start = [&] {
    world.runtime.instantiate("Beacon");
    world.component<Recorder>("Early").setEnabled(true);
  };
  world.frames(2);
  EXPECT_THAT(world.journal(),
              ElementsAre("Beacon onCreate @1", "Beacon onStart @1", "Beacon onFrame @1",
                          "Early onStart @2", "Early onFrame @2", "Beacon onFrame @2"));
  EXPECT_THAT(paths(world.scene().awaitingStart()), IsEmpty());
}

}  // namespace
}  // namespace rodovia::test
