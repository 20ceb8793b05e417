// Destruction is carried out at the end of the frame: until then the object works as before;
// afterwards its handle, its children's handles and references to their components are dead,
// and a slot used again by a new object does not bring an old handle back.

#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ValueText.h"
#include "host/Errors.h"
#include "support/Gauge.h"
#include "support/Probe.h"
#include "support/Recorder.h"
#include "support/TestWorld.h"

namespace rodovia::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Killer destroys Victim during the onFrame pass of frame 2; Victim and its child come after it
// in scene order. Watcher holds references to both recorders.
constexpr const char* kScene = R"({"objects": [
  {"name": "Killer", "components": [{"type": "Probe"}]},
  {"name": "Victim", "components": [{"type": "Recorder"}],
   "children": [{"name": "Kid", "components": [{"type": "Recorder"}]}]},
  {"name": "Watcher", "components": [{"type": "Gauge", "fields": {
      "partner": "Victim", "crew": ["Victim/Kid"], "stops": ["Victim", "Victim/Kid"]}}]}
]})";

template <class F>
std::string missingReference(F&& f) {
  try {
    f();
  } catch (const MissingReference& e) {
    return e.what();
  }
  return "no MissingReference";
}

TEST(Destruction, TheObjectWorksUntilTheEndOfTheFrameAndIsDeadAfterIt) {
  TestWorld world;
  world.load(kScene);
  const SceneObject victim = world.object("Victim");
  const SceneObject kid = world.object("Victim/Kid");
  auto& killer = world.component<Probe>("Killer");
  std::vector<std::string> seen;
  killer.frame = [&] {
    if (world.runtime.frameCount() != 1) return;
    victim.destroy();
    seen.push_back(victim.name());
    victim.setName("Doomed");
    seen.push_back(victim.path() + " " + kid.path());
    seen.push_back(world.scene().find("Doomed/Kid") == kid ? "found" : "lost");
  };
  world.frames();
  world.journal();
  world.frames();
  EXPECT_THAT(seen, ElementsAre("Victim", "Doomed Doomed/Kid", "found"));
  EXPECT_THAT(world.journal(), ElementsAre("Doomed onFrame @2", "Doomed/Kid onFrame @2"));

  EXPECT_FALSE(victim.alive());
  EXPECT_FALSE(kid.alive());
  EXPECT_FALSE(world.scene().find("Doomed").isSet());
  EXPECT_EQ(world.scene().componentCount(), 2u);  // Killer's and Watcher's
  const auto& watcher = world.component<Gauge>("Watcher");
  EXPECT_THAT(missingReference([&] { (void)victim.name(); }), HasSubstr("destroyed"));
  EXPECT_THAT(missingReference([&] { kid.setActive(true); }), HasSubstr("destroyed"));
  EXPECT_THAT(missingReference([&] { (void)kid.components(); }), HasSubstr("destroyed"));
  EXPECT_EQ(missingReference([&] { watcher.partner->Poke(); }), "partner was destroyed");
  EXPECT_THAT(missingReference([&] { watcher.crew[0]->Poke(); }), HasSubstr("destroyed"));
  EXPECT_THAT(missingReference([&] { (void)watcher.stops[1].position(); }), HasSubstr("destroyed"));

  world.frames();
  EXPECT_THAT(world.journal(), IsEmpty());
  EXPECT_THAT(world.errors(), IsEmpty());
}

TEST(Destruction, ANewObjectInAnOldSlotDoesNotReviveAnOldHandle) {
  TestWorld world;
  world.load(kScene);
  const SceneObject victim = world.object("Victim");
  const SceneObject kid = world.object("Victim/Kid");
  victim.destroy();
  world.frames();

  // Enough new objects to take both freed slots, whichever order they are handed out in.
  std::vector<SceneObject> fresh{world.scene().create("New1"), world.scene().create("New2")};
  for (const SceneObject& old : {victim, kid}) {
    const auto reuses = [&](const SceneObject& o) { return o.id().index == old.id().index; };
    ASSERT_TRUE(std::any_of(fresh.begin(), fresh.end(), reuses)) << "no slot was used again";
    EXPECT_FALSE(old.alive());
    EXPECT_THAT(missingReference([&] { (void)old.name(); }), HasSubstr("destroyed"));
  }
  for (const SceneObject& o : fresh) EXPECT_TRUE(o.alive());
  const auto& watcher = world.component<Gauge>("Watcher");
  EXPECT_EQ(missingReference([&] { watcher.partner->Poke(); }), "partner was destroyed");
}

// A slot used again starts as a new object: at the origin, unrotated, untagged, with no
// components or children of the object that had it before.
TEST(Destruction, ANewObjectInAnOldSlotStartsFresh) {
  TestWorld world;
  world.load(R"({"objects": [{"name": "Old", "tag": "car", "position": [5, 6, 7],
      "rotation": [0, 90, 0], "components": [{"type": "Recorder"}],
      "children": [{"name": "Wheel"}]}]})");
  const SceneObject old = world.object("Old");
  old.destroy();
  world.frames();
  // Two new objects take the two freed slots; the test looks at the one in Old's.
  const SceneObject first = world.scene().create("Fresh");
  const SceneObject second = world.scene().create("Fresh");
  const SceneObject fresh = first.id().index == old.id().index ? first : second;
  ASSERT_EQ(fresh.id().index, old.id().index);
  EXPECT_EQ(fresh.position(), glm::vec3(0.0f));
  EXPECT_EQ(fresh.localRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  EXPECT_EQ(fresh.tag(), "");
  EXPECT_TRUE(fresh.components().empty());
  EXPECT_TRUE(world.scene().children(fresh).empty());
  EXPECT_TRUE(fresh.activeInWorld());
}

TEST(Destruction, AListenerWhoseOwnerWasDestroyedIsNotCalled) {
  TestWorld world;
  world.load(R"({"objects": [
    {"name": "Button", "components": [{"type": "UiButton"}]},
    {"name": "Ear", "components": [{"type": "Recorder", "fields": {"listenTo": "Button"}}]},
    {"name": "Other", "components": [{"type": "Recorder", "fields": {"listenTo": "Button"}}]}
  ]})");
  world.object("Ear").destroy();
  world.frames();
  world.journal();
  EXPECT_EQ(world.click("Button"), Runtime::Click::Delivered);
  EXPECT_THAT(world.journal(), ElementsAre("Other Poke @2"));
  EXPECT_THAT(world.errors(), ElementsAre(HasSubstr("Recorder.Poke: MissingReference")));
}

// `rodovia describe`, the scenario runner's `expect field` and the checker read fields through
// the registry's description; a reference whose object is gone must not lead them to it.
TEST(Destruction, ToolsReadAReferenceToADestroyedObjectAsEmpty) {
  TestWorld world;
  world.load(kScene);
  world.object("Victim").destroy();
  world.frames();
  const auto& watcher = world.component<Gauge>("Watcher");
  const TypeDescription& type = *world.registry.find("Gauge");
  EXPECT_EQ(valueText(type.field("partner")->get(watcher), type.field("partner")->type), "null");
  EXPECT_EQ(valueText(type.field("crew")->get(watcher), type.field("crew")->type), "[null]");
  EXPECT_EQ(valueText(type.field("stops")->get(watcher), type.field("stops")->type),
            "[<destroyed>, <destroyed>]");
}

}  // namespace
}  // namespace rodovia::test
