// The scene's hierarchy: active in the world only when every parent is, paths of names from the
// root, find by path, tags in creation order, and what persists across a scene change.

#include <array>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/GameLog.h"
#include "engine/Scene.h"
#include "host/Rotation.h"

namespace rodovia::test {
namespace {

using ::testing::ElementsAre;

void expectNear(glm::vec3 actual, glm::vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class SceneTest : public ::testing::Test {
 protected:
  GameLog log;
  Scene scene{log};
};

// Every change from each of the eight states of a chain A/B/C to each other one: the world flags
// are updated incrementally, so the order of changes matters as much as the final state.
TEST_F(SceneTest, ActiveInTheWorldOnlyWhenTheObjectAndEveryParentAre) {
  const SceneObject a = scene.create("A");
  const SceneObject b = scene.create("B", a);
  const SceneObject c = scene.create("C", b);
  const SceneObject off = scene.create("Off", b);  // a sibling of C that stays inactive
  off.setActive(false);
  const std::array<SceneObject, 3> chain{a, b, c};
  auto set = [&](unsigned state) {
    for (unsigned i = 0; i < 3; ++i) chain[i].setActive((state >> i & 1u) != 0);
  };
  for (unsigned from = 0; from < 8; ++from) {
    for (unsigned to = 0; to < 8; ++to) {
      SCOPED_TRACE("from " + std::to_string(from) + " to " + std::to_string(to));
      set(from);
      set(to);
      bool parents = true;
      for (unsigned i = 0; i < 3; ++i) {
        const bool self = (to >> i & 1u) != 0;
        parents = parents && self;
        EXPECT_EQ(chain[i].activeSelf(), self) << chain[i].path();
        EXPECT_EQ(chain[i].activeInWorld(), parents) << chain[i].path();
      }
      EXPECT_FALSE(off.activeInWorld());
    }
  }
}

TEST_F(SceneTest, ReactivatingAParentRestoresTheChildrenThatAreActiveThemselves) {
  const SceneObject menu = scene.create("Menu");
  const SceneObject shown = scene.create("Shown", menu);
  const SceneObject deep = scene.create("Deep", shown);
  const SceneObject hidden = scene.create("Hidden", menu);
  const SceneObject underHidden = scene.create("UnderHidden", hidden);
  hidden.setActive(false);
  menu.setActive(false);
  for (const SceneObject& o : {shown, deep, hidden, underHidden}) EXPECT_FALSE(o.activeInWorld());
  menu.setActive(true);
  EXPECT_TRUE(shown.activeInWorld());
  EXPECT_TRUE(deep.activeInWorld());
  EXPECT_FALSE(hidden.activeInWorld());
  EXPECT_FALSE(underHidden.activeInWorld());
  EXPECT_TRUE(underHidden.activeSelf());
}

TEST_F(SceneTest, ObjectsAreFoundByTheirPathOfNamesFromTheRoot) {
  const SceneObject garage = scene.create("Garage");
  const SceneObject group = scene.create("Group3", garage);
  const SceneObject sell = scene.create("Sell", group);
  const SceneObject other = scene.create("Garage2");
  const SceneObject otherSell = scene.create("Sell", scene.create("Group3", other));
  const SceneObject twin = scene.create("Twin");
  scene.create("Twin");

  EXPECT_EQ(sell.path(), "Garage/Group3/Sell");
  EXPECT_EQ(otherSell.path(), "Garage2/Group3/Sell");
  EXPECT_EQ(sell.parent(), group);
  EXPECT_FALSE(garage.parent().isSet());
  const std::pair<const char*, SceneObject> found[] = {
      {"Garage", garage},
      {"Garage/Group3", group},
      {"Garage/Group3/Sell", sell},
      {"Garage2/Group3/Sell", otherSell},
      {"Twin", twin},  // the first of two, in creation order
  };
  for (const auto& [path, object] : found) EXPECT_EQ(scene.find(path), object) << path;
  for (const char* path : {"", "Garage/", "/Garage", "Group3", "Sell", "garage", "Garage//Group3",
                           "Garage/Group3/Sell/Deeper", "Garage/Sell"})
    EXPECT_FALSE(scene.find(path).isSet()) << '"' << path << '"';

  group.setName("Group4");
  EXPECT_EQ(sell.path(), "Garage/Group4/Sell");
  EXPECT_EQ(scene.find("Garage/Group4/Sell"), sell);
  EXPECT_FALSE(scene.find("Garage/Group3/Sell").isSet());
}

// Creation order is not slot order: D is created in the slot that A had.
TEST_F(SceneTest, TagsAreSearchedInCreationOrder) {
  const SceneObject a = scene.create("A");
  const SceneObject b = scene.create("B");
  const SceneObject c = scene.create("C", b);
  const SceneObject plain = scene.create("Plain");
  scene.setTag(a, "car");
  scene.setTag(b, "truck");
  scene.setTag(c, "car");
  EXPECT_EQ(scene.findWithTag("car"), a);
  EXPECT_THAT(scene.findAllWithTag("car"), ElementsAre(a, c));
  EXPECT_THAT(scene.findAllWithTag("truck"), ElementsAre(b));
  EXPECT_FALSE(scene.findWithTag("boat").isSet());
  EXPECT_TRUE(scene.findAllWithTag("boat").empty());
  // An object without a tag carries none, not an empty one.
  EXPECT_FALSE(scene.findWithTag("").isSet());
  EXPECT_TRUE(scene.findAllWithTag("").empty());

  const SceneObject e = scene.create("E");
  scene.setTag(e, "car");
  scene.setTag(b, "car");
  scene.destroy(a.id());
  scene.flushDestroyed();
  const SceneObject d = scene.create("D");
  scene.setTag(d, "car");
  ASSERT_EQ(d.id().index, a.id().index);
  EXPECT_EQ(scene.findWithTag("car"), b);
  EXPECT_THAT(scene.findAllWithTag("car"), ElementsAre(b, c, e, d));
  EXPECT_EQ(plain.tag(), "");
}

// Only the persisted object and its children outlive the scene: a persisted child leaves its
// parent for the root at once, where it stays where it was in the world, turned as it was, and
// its siblings stay with the parent.
TEST_F(SceneTest, APersistedChildMovesToTheRootKeepingItsWorldTransformAndTravelsAlone) {
  const SceneObject systems = scene.create("Systems");
  const SceneObject data = scene.create("Data", systems);
  const SceneObject bulb = scene.create("Bulb", data);
  const SceneObject lamp = scene.create("Lamp", systems);
  const SceneObject root = scene.create("Root");
  systems.setPosition({10, 0, 5});
  systems.setLocalRotation(rotationFromEulerDegrees({0, 90, 0}));
  scene.setLocalPosition(data, {1, 2, 3});
  data.setLocalRotation(rotationFromEulerDegrees({30, 0, 0}));
  scene.setLocalPosition(bulb, {0, 1, 0});
  const glm::vec3 dataAt = data.position();
  const glm::vec3 bulbAt = bulb.position();
  const glm::quat dataTurn = systems.localRotation() * data.localRotation();
  const glm::quat bulbLocal = bulb.localRotation();

  data.persist();
  EXPECT_FALSE(data.parent().isSet());
  EXPECT_EQ(data.path(), "Data");
  EXPECT_THAT(scene.children(systems), ElementsAre(lamp));
  EXPECT_THAT(scene.children(data), ElementsAre(bulb));
  expectNear(data.position(), dataAt);
  EXPECT_NEAR(angleBetweenDegrees(data.localRotation(), dataTurn), 0.0f, 0.01f);
  expectNear(bulb.position(), bulbAt);
  EXPECT_NEAR(angleBetweenDegrees(bulb.localRotation(), bulbLocal), 0.0f, 0.01f);
  root.persist();
  EXPECT_FALSE(root.parent().isSet());

  scene.destroyAllButPersistent();
  EXPECT_FALSE(systems.alive());
  EXPECT_FALSE(lamp.alive());
  EXPECT_THAT(scene.roots(), ElementsAre(data, root));
  EXPECT_EQ(scene.find("Data/Bulb"), bulb);
  expectNear(bulb.position(), bulbAt);
  // It moves on its own from now on: the parent it had is no longer one.
  data.setPosition({0, 0, 0});
  expectNear(bulb.position(), bulbAt - dataAt);
}

// Out of an inactive parent, a persisted object is as active in the world as it is itself.
TEST_F(SceneTest, APersistedChildOfAnInactiveParentIsActiveAsItselfAtTheRoot) {
  const SceneObject systems = scene.create("Systems");
  const SceneObject data = scene.create("Data", systems);
  const SceneObject off = scene.create("Off", systems);
  off.setActive(false);
  systems.setActive(false);
  data.persist();
  off.persist();
  EXPECT_TRUE(data.activeInWorld());
  EXPECT_FALSE(off.activeInWorld());
  EXPECT_FALSE(off.activeSelf());
}

}  // namespace
}  // namespace rodovia::test
