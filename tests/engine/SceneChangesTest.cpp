// The scene's record of the objects that moved or were switched on or off since it was last
// cleared: what the physics bridge looks at before a step instead of every body's object.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace rodovia::test {
namespace {

constexpr const char* kScene = R"({"objects": [
  {"name": "Car", "children": [{"name": "Wheel"}]},
  {"name": "Lamp"},
  {"name": "Wall"}
]})";

TEST(SceneChanges, RecordsEveryObjectMovedOrSwitchedAndNothingElse) {
  struct Case {
    const char* name;
    std::function<void(TestWorld&)> change;
    std::vector<std::string> changed;  // of Car, Car/Wheel, Lamp, Wall
  };
  const Case cases[] = {
      {"nothing", [](TestWorld&) {}, {}},
      {"a world position",
       [](TestWorld& w) {
         w.object("Lamp").setPosition({1, 2, 3});
       },
       {"Lamp"}},
      {"a parent's move carries its child",
       [](TestWorld& w) {
         w.object("Car").setPosition({0, 0, 5});
       },
       {"Car", "Car/Wheel"}},
      {"a turn",
       [](TestWorld& w) {
         w.object("Car/Wheel").rotate({0, 90, 0});
       },
       {"Car/Wheel"}},
      {"a local position",
       [](TestWorld& w) {
         w.scene().setLocalPosition(w.object("Wall"), {4, 0, 0});
       },
       {"Wall"}},
      {"switched off with its parent",
       [](TestWorld& w) { w.object("Car").setActive(false); },
       {"Car", "Car/Wheel"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld world;
    world.load(kScene);
    world.scene().clearChanged();
    c.change(world);
    std::vector<std::string> changed;
    for (const char* path : {"Car", "Car/Wheel", "Lamp", "Wall"})
      if (world.scene().changedAt(world.object(path).id().index)) changed.push_back(path);
    EXPECT_EQ(changed, c.changed);
    EXPECT_EQ(world.scene().changedSlots().size(), c.changed.size());
    world.scene().clearChanged();
    for (const char* path : {"Car", "Car/Wheel", "Lamp", "Wall"})
      EXPECT_FALSE(world.scene().changedAt(world.object(path).id().index)) << path;
  }
}

TEST(SceneChanges, CountsTheObjectsDestroyed) {
  TestWorld world;
  world.load(kScene);
  const std::uint64_t before = world.scene().destroyedCount();
  world.object("Car").destroy();
  EXPECT_EQ(world.scene().destroyedCount(), before) << "carried out at the end of the frame";
  world.frames();
  EXPECT_EQ(world.scene().destroyedCount(), before + 2);  // the car and its wheel
}

}  // namespace
}  // namespace rodovia::test
