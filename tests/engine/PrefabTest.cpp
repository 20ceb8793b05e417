// Objects made from a named prefab while the game runs, and pictures loaded by name.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/Renderer.h"
#include "support/SceneFolder.h"
#include "support/TestWorld.h"

namespace rodovia::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// A prefab with a child, a binding and a reference inside itself, and its own material.
constexpr const char* kPanel = R"json({"scene": "Panel",
  "materials": {"Glass": {"color": [0, 0, 1, 1]}},
  "objects": [{"name": "Panel", "position": [1, 2, 3], "components": [
      {"type": "Recorder", "fields": {"listenTo": "Panel/Close"}},
      {"type": "Renderer", "fields": {"mesh": "plane", "material": "Glass"}}],
    "children": [{"name": "Close", "components": [
      {"type": "UiButton", "onClick": ["Panel:Recorder.Say(\"closing\")"]}]}]}]})json";

// The folder is declared before the world, so it is made first and removed last. The constructor
// ends after one frame with an emptied journal, so each test sees only what it causes itself.
struct PrefabWorld {
  PrefabWorld() {
    prefabs.write("Panel", kPanel);
    prefabs.write("Twins", R"({"objects": [{"name": "A"}, {"name": "B"}]})");
    prefabs.write("Broken", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
    world.runtime.setPrefabs(SceneCatalogue(prefabs.path()));
    // The scene's Glass is red and the prefab's is blue, so a mix-up of the two would show. Square
    // is the one object counted after failed attempts.
    world.load(R"({"materials": {"Glass": {"color": [1, 0, 0, 1]}},
                   "objects": [{"name": "Square"}]})");
    world.frames();
    world.journal();
  }
  SceneFolder prefabs;
  TestWorld world;
};

TEST(Prefab, MakesItsObjectsLinkedAmongThemselvesAndRunsTheirOnCreateAtOnce) {
  PrefabWorld w;
  const SceneObject made = w.world.runtime.instantiate("Panel");
  // No frame runs between the call and this check, so onCreate ran inside instantiate. It is
  // stamped 2 because frame 1 is over, and the coming frame bears the same number.
  EXPECT_THAT(w.world.journal(), ElementsAre("Panel onCreate @2"));
  ASSERT_TRUE(made.alive());
  EXPECT_EQ(made.path(), "Panel");
  EXPECT_EQ(made.position(), glm::vec3(1, 2, 3));
  EXPECT_TRUE(w.world.scene().find("Panel/Close").alive());
  w.world.frames();
  // onStart waits for the next frame and comes before the first onFrame there.
  EXPECT_THAT(w.world.journal(), ElementsAre("Panel onStart @2", "Panel onFrame @2"));
  w.world.click("Panel/Close");
  // One click reaches the Recorder twice, first by the button's onClick binding, then through
  // listenTo. Both paths were written inside the prefab and resolved to the new objects.
  EXPECT_THAT(w.world.journal(), ElementsAre("Panel Say(closing) @3", "Panel Poke @3"));
  // Its material is its own; the scene's of the same name stays as it was.
  EXPECT_EQ(made.getComponent<Renderer>().material->color, glm::vec4(0, 0, 1, 1));
  EXPECT_EQ(w.world.scene().material("Glass")->color, glm::vec4(1, 0, 0, 1));
  // Each call makes another; destroying one leaves the others.
  const SceneObject second = w.world.runtime.instantiate("Panel");
  // The handles tell the two panels apart, and they are asked only after a full frame has run.
  made.destroy();
  w.world.frames();
  EXPECT_FALSE(made.alive());
  EXPECT_TRUE(second.alive());
  EXPECT_THAT(w.world.errors(), IsEmpty());
}

TEST(Prefab, AMissingBrokenOrManyRootedPrefabThrowsAndMakesNothing) {
  // All the cases share one world, so anything left behind by one would also upset the count of
  // the next.
  PrefabWorld w;
  struct Case {
    const char* name;
    const char* error;
  };
  // Panel does exist, yet "../Panel" is no name for it. Twins reads without a fault and is refused
  // for its two roots.
  for (const Case c :
       {Case{"Nowhere", "no prefab named \"Nowhere\""}, Case{"../Panel", "no prefab"},
        Case{"Broken", "Nope"}, Case{"Twins", "a prefab is one object"}}) {
    try {
      w.world.runtime.instantiate(c.name);
      ADD_FAILURE() << c.name << ": no exception";
    } catch (const std::exception& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.error)) << c.name;
    }
    // The one object is Square. Had Twins been refused only after its first root was made, this
    // would be 2.
    EXPECT_EQ(w.world.scene().objectCount(), 1u) << c.name;
  }
}

TEST(Picture, IsReadByNameFromThePicturesOfTheAssets) {
  TestWorld world;
  std::vector<std::string> asked;
  // The reader answers with either a picture or the reason there is none, and notes every path it
  // is asked for.
  world.runtime.setPictureReader([&](const std::string& path) -> std::variant<Image, std::string> {
    asked.push_back(path);
    if (path != "pictures/audio-icon.png") return std::string("no such file");
    return Image{2, 2, std::vector<std::uint8_t>(16, 7)};
  });
  // The name is turned into a path by putting "pictures/" before it and ".png" after it.
  const auto icon = world.runtime.loadPicture("audio-icon");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->width(), 2);
  EXPECT_EQ(world.runtime.textures().live, 1u);
  // Here a failed read throws, where a material in a scene would only report a problem and go
  // without its texture.
  EXPECT_THROW(world.runtime.loadPicture("missing"), std::runtime_error);
  for (const char* bad : {"../audio-icon", "", "a b", "/etc/x"})
    EXPECT_THROW(world.runtime.loadPicture(bad), std::runtime_error) << bad;
  // The four bad names are absent, so they were refused before the reader was asked; the missing
  // picture was asked for and not found.
  EXPECT_THAT(asked, ElementsAre("pictures/audio-icon.png", "pictures/missing.png"));
  TestWorld blind;
  EXPECT_THROW(blind.runtime.loadPicture("audio-icon"), std::runtime_error);
}

}  // namespace
}  // namespace rodovia::test
