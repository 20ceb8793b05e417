// A run reads each scene file once: the game's loads and a return to a scene use the document
// read the first time, so a file changed meanwhile changes nothing in the run; the window's
// reload of an edited scene puts the new version in its place.

#include <string>

#include <gtest/gtest.h>

#include "support/SceneFolder.h"
#include "support/TestWorld.h"

namespace rodovia::test {
namespace {

constexpr const char* kFirst = R"({"objects": [{"name": "First"}]})";
constexpr const char* kSecond = R"({"objects": [{"name": "Second"}]})";
constexpr const char* kBroken = R"({"objects": [{"name": 3}]})";

// Which version of the scene stands now.
std::string standing(TestWorld& world) {
  Scene& scene = world.scene();
  if (scene.find("First").isSet()) return "First";
  if (scene.find("Second").isSet()) return "Second";
  return "none";
}

TEST(KnownScenes, EveryLoadOfARunUsesTheFileAsItWasFirstRead) {
  SceneFolder folder;
  folder.write("A", kFirst);
  folder.write("B", R"({"objects": [{"name": "Elsewhere"}]})");
  TestWorld world{SceneCatalogue(folder.path())};
  ASSERT_TRUE(world.runtime.known("A").problems.empty());
  folder.write("A", kSecond);  // edited after the run read it

  ASSERT_EQ(world.runtime.loadSceneNow("A"), std::nullopt);
  EXPECT_EQ(standing(world), "First");
  // Away and back again, as a player goes to the highway and returns: not read again.
  world.runtime.loadScene("B");
  world.frames();
  world.runtime.loadScene("A");
  world.frames();
  EXPECT_EQ(standing(world), "First");

  // A reload of the edited file makes it the scene from then on.
  world.runtime.remember("A", world.parse(kSecond).document);
  ASSERT_EQ(world.runtime.loadSceneNow("A"), std::nullopt);
  EXPECT_EQ(standing(world), "Second");
  EXPECT_TRUE(world.errors().empty());
}

TEST(KnownScenes, AFileThatDidNotReadStaysUnreadForTheRun) {
  SceneFolder folder;
  folder.write("A", kBroken);
  TestWorld world{SceneCatalogue(folder.path())};
  ASSERT_FALSE(world.runtime.known("A").problems.empty());
  EXPECT_EQ(world.runtime.known("A").document, nullptr);
  folder.write("A", kFirst);
  EXPECT_NE(world.runtime.loadSceneNow("A"), std::nullopt);
  EXPECT_EQ(standing(world), "none");
}

}  // namespace
}  // namespace rodovia::test
