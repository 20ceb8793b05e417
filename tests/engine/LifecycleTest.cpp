// The lifecycle contract, read from the Recorders' journal: onCreate at load for every component
// in scene order, onStart once before a component's first onFrame (also when it is enabled or
// activated later), onFrame only while the component is enabled and its object active in the
// world.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/Probe.h"
#include "support/Recorder.h"
#include "support/TestWorld.h"

namespace rodovia::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(Lifecycle, OnCreateAtLoadInSceneOrderThenOnStartOnceBeforeTheFirstFrame) {
  TestWorld world;
  world.load(R"({"objects": [
    {"name": "A", "components": [{"type": "Recorder"}],
     "children": [{"name": "Kid", "components": [{"type": "Recorder"}]}]},
    {"name": "Off", "components": [{"type": "Recorder", "enabled": false}]},
    {"name": "Hidden", "active": false, "components": [{"type": "Recorder"}]},
    {"name": "B", "components": [{"type": "Recorder", "fields": {"label": "B1"}},
                                 {"type": "Recorder", "fields": {"label": "B2"}}]}
  ]})");
  EXPECT_THAT(world.journal(),
              ElementsAre("A onCreate @1", "A/Kid onCreate @1", "Off onCreate @1",
                          "Hidden onCreate @1", "B1 onCreate @1", "B2 onCreate @1"));
  world.frames();
  EXPECT_THAT(world.journal(),
              ElementsAre("A onStart @1", "A/Kid onStart @1", "B1 onStart @1", "B2 onStart @1",
                          "A onFrame @1", "A/Kid onFrame @1", "B1 onFrame @1", "B2 onFrame @1"));
  world.frames(2);
  EXPECT_THAT(world.journal(),
              ElementsAre("A onFrame @2", "A/Kid onFrame @2", "B1 onFrame @2", "B2 onFrame @2",
                          "A onFrame @3", "A/Kid onFrame @3", "B1 onFrame @3", "B2 onFrame @3"));
  EXPECT_THAT(world.errors(), IsEmpty());
}

TEST(Lifecycle, AComponentEnabledByAClickBetweenFramesStartsInTheNextFrame) {
  TestWorld world;
  world.load(R"({"objects": [
    {"name": "Late", "components": [{"type": "Recorder", "enabled": false}]},
    {"name": "Wake", "components": [{"type": "UiButton", "onClick": ["Late:Recorder.Enable"]}]}
  ]})");
  world.frames();
  world.journal();
  ASSERT_EQ(world.click("Wake"), Runtime::Click::Delivered);
  world.frames(2);
  EXPECT_THAT(world.journal(), ElementsAre("Late Enable @2", "Late onStart @2", "Late onFrame @2",
                                           "Late onFrame @3"));
}

// Enabled during the onFrame pass, by a component before it or after it in scene order: it has
// not started, so its first onFrame waits for the next frame's onStart.
TEST(Lifecycle, AComponentEnabledDuringTheOnFramePassStartsInTheNextFrame) {
  struct Case {
    const char* name;
    const char* scene;
  };
  const Case cases[] = {
      {"enabler first", R"({"objects": [{"name": "Enabler", "components": [{"type": "Probe"}]},
          {"name": "Late", "components": [{"type": "Recorder", "enabled": false}]}]})"},
      {"enabler last", R"({"objects": [
          {"name": "Late", "components": [{"type": "Recorder", "enabled": false}]},
          {"name": "Enabler", "components": [{"type": "Probe"}]}]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld world;
    world.load(c.scene);
    world.journal();
    auto& late = world.component<Recorder>("Late");
    auto& enabler = world.component<Probe>("Enabler");
    enabler.frame = [&] {
      if (world.runtime.frameCount() == 1) late.setEnabled(true);
    };
    world.frames();
    EXPECT_THAT(world.journal(), IsEmpty());
    world.frames();  // the frame in which Late is enabled
    EXPECT_THAT(world.journal(), IsEmpty());
    world.frames();
    EXPECT_THAT(world.journal(), ElementsAre("Late onStart @3", "Late onFrame @3"));
  }
}

// Each case switches the recorder off one way, runs a frame, and switches it back on: no onFrame
// while off, and no second onStart afterwards.
TEST(Lifecycle, NoOnFrameWhileDisabledOrWhileTheObjectOrAnyParentIsInactive) {
  struct Case {
    const char* name;
    void (*set)(TestWorld&, bool on);
  };
  const Case cases[] = {
      {"component disabled",
       [](TestWorld& w, bool on) { w.component<Recorder>("Root/Mid/Leaf").setEnabled(on); }},
      {"object inactive", [](TestWorld& w, bool on) { w.object("Root/Mid/Leaf").setActive(on); }},
      {"parent inactive", [](TestWorld& w, bool on) { w.object("Root/Mid").setActive(on); }},
      {"root inactive", [](TestWorld& w, bool on) { w.object("Root").setActive(on); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld world;
    world.load(R"({"objects": [
      {"name": "Root", "children": [{"name": "Mid", "children": [
          {"name": "Leaf", "components": [{"type": "Recorder", "fields": {"label": "Leaf"}}]}]}]},
      {"name": "Solo", "components": [{"type": "Recorder"}]}
    ]})");
    world.frames();
    world.journal();
    c.set(world, false);
    world.frames();
    EXPECT_THAT(world.journal(), ElementsAre("Solo onFrame @2"));
    c.set(world, true);
    world.frames();
    EXPECT_THAT(world.journal(), ElementsAre("Leaf onFrame @3", "Solo onFrame @3"));
  }
}

TEST(Lifecycle, OnStartWaitsUntilTheObjectIsActiveInTheWorld) {
  struct Case {
    const char* name;
    const char* scene;
    const char* activate;  // the object switched on before frame 3
  };
  const Case cases[] = {
      {"inactive object", R"({"objects": [{"name": "Box", "children": [
          {"name": "Kid", "active": false, "components": [{"type": "Recorder"}]}]}]})",
       "Box/Kid"},
      {"inactive parent", R"({"objects": [{"name": "Box", "active": false, "children": [
          {"name": "Kid", "components": [{"type": "Recorder"}]}]}]})",
       "Box"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld world;
    world.load(c.scene);
    EXPECT_THAT(world.journal(), ElementsAre("Box/Kid onCreate @1"));
    world.frames(2);
    EXPECT_THAT(world.journal(), IsEmpty());
    world.object(c.activate).setActive(true);
    world.frames(2);
    EXPECT_THAT(world.journal(),
                ElementsAre("Box/Kid onStart @3", "Box/Kid onFrame @3", "Box/Kid onFrame @4"));
  }
}

}  // namespace
}  // namespace rodovia::test
