// The settings menu (quality and shadows) and navigation (scene loads by name, the browser).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/GameComponents.h"
#include "host/Ui.h"
#include "host/UiButton.h"
#include "support/GameCalls.h"
#include "support/SceneFolder.h"
#include "support/TestWorld.h"

namespace rodovia::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Menu operations are invoked by text of the form Object:Component.Operation through call(), and
// the outcome is read from the runtime, the scene or the error list. Quality and shadow changes
// are visible as soon as the call returns, while a scene load waits for the end of the frame, so
// the navigation tests run frames() after it. Those tests also build their world over a catalogue
// made from a folder of scene files and load Menu first.
constexpr const char* kSettings = R"({"objects": [
  {"name": "Shadows"}, {"name": "NoShadows"},
  {"name": "Settings", "components": [{"type": "Graficos", "fields": {
      "DirectionalSombra": "Shadows", "DirectionalSemSombra": "NoShadows"}}]}]})";

TEST(Settings, QualityButtonsChooseLevelsZeroOneAndFour) {
  TestWorld world;
  addGameComponents(world.registry);
  world.load(kSettings);
  // Alto selects index 4, which needs at least five levels; with fewer, the cases below would mean
  // nothing, so the test stops here.
  ASSERT_GE(world.runtime.qualityLevels().size(), 5u);
  struct Case {
    const char* operation;
    int level;
  };
  // Medio appears twice to show that a repeated press stays at 1 instead of stepping on, and Alto
  // closes the list to show that 4 can be reached again from a lower level.
  for (const Case c :
       {Case{"Alto", 4}, Case{"Baixo", 0}, Case{"Medio", 1}, Case{"Medio", 1}, Case{"Alto", 4}}) {
    call(world, std::string("Settings:Graficos.") + c.operation);
    EXPECT_EQ(world.runtime.qualityLevel(), c.level) << c.operation;
  }
}

// The settings scene with the three quality buttons handed to Graficos.
constexpr const char* kSettingsWithButtons = R"({"objects": [
  {"name": "Shadows"}, {"name": "NoShadows"},
  {"name": "Low", "components": [{"type": "UiButton"}]},
  {"name": "Medium", "components": [{"type": "UiButton"}]},
  {"name": "High", "components": [{"type": "UiButton"}]},
  {"name": "Settings", "components": [{"type": "Graficos", "fields": {
      "DirectionalSombra": "Shadows", "DirectionalSemSombra": "NoShadows",
      "BotaoBaixo": "Low", "BotaoMedio": "Medium", "BotaoAlto": "High"}}]}]})";

TEST(Settings, TheButtonOfTheQualityLevelInUseIsSelected) {
  TestWorld world;
  addGameComponents(world.registry);
  world.load(kSettingsWithButtons);
  ASSERT_THAT(world.errors(), IsEmpty());
  struct Case {
    int level;  // set by a button's operation, or by the host (the step down on slow frames)
    const char* operation;
    bool low, medium, high;
  };
  for (const Case& c : {Case{4, "Alto", false, false, true}, Case{0, "Baixo", true, false, false},
                        Case{1, "Medio", false, true, false}, Case{2, nullptr, false, false, false},
                        Case{0, nullptr, true, false, false}}) {
    SCOPED_TRACE(c.level);
    if (c.operation != nullptr)
      call(world, std::string("Settings:Graficos.") + c.operation);
    else
      world.runtime.setQualityLevel(c.level);
    ASSERT_EQ(world.runtime.qualityLevel(), c.level);
    world.frames(1);
    EXPECT_EQ(world.object("Low").getComponent<UiButton>().selected, c.low);
    EXPECT_EQ(world.object("Medium").getComponent<UiButton>().selected, c.medium);
    EXPECT_EQ(world.object("High").getComponent<UiButton>().selected, c.high);
  }
}

TEST(Settings, ShadowsSwapTheTwoLights) {
  TestWorld world;
  addGameComponents(world.registry);
  world.load(kSettings);
  call(world, "Settings:Graficos.AtivarSombras");
  // The second call must leave the lights as they are; an operation that toggled would turn
  // Shadows off again.
  call(world, "Settings:Graficos.AtivarSombras");
  EXPECT_TRUE(world.object("Shadows").activeSelf());
  EXPECT_FALSE(world.object("NoShadows").activeSelf());
  call(world, "Settings:Graficos.DesativarSombras");
  EXPECT_FALSE(world.object("Shadows").activeSelf());
  EXPECT_TRUE(world.object("NoShadows").activeSelf());
}

TEST(Settings, AMissingLightFailsAfterTheFirstSwitch) {
  TestWorld world;
  addGameComponents(world.registry);
  // Shadows starts inactive so that finding it active later proves the first switch ran before the
  // missing reference stopped the operation.
  world.load(R"({"objects": [{"name": "Shadows", "active": false},
    {"name": "Settings", "components": [{"type": "Graficos", "fields": {"DirectionalSombra": "Shadows"}}]}]})");
  EXPECT_THAT(world.errors(), ElementsAre(HasSubstr("DirectionalSemSombra: is not set")));
  call(world, "Settings:Graficos.AtivarSombras");
  EXPECT_TRUE(world.object("Shadows").activeSelf());
  // The load error was consumed by the earlier read, so only the failure of the call remains.
  EXPECT_THAT(world.errors(), ElementsAre(HasSubstr("Graficos.AtivarSombras: MissingReference")));
}

// Two scenes of a catalogue: a menu with a loader, and a town; a keepsake persists.
struct TwoScenes {
  // Both scenes are written on construction, so a TwoScenes has to exist before a SceneCatalogue
  // is made from its path. Declared ahead of the world in a test, it is also destroyed after it.
  TwoScenes() {
    folder.write("Menu", R"({"objects": [
      {"name": "Keepsake", "components": [{"type": "UiText", "fields": {"text": "kept"}}]},
      {"name": "Loader", "components": [{"type": "LevelLoader"}]}]})");
    folder.write("Town", R"({"objects": [{"name": "Square"}]})");
  }
  SceneFolder folder;
};

TEST(Navigation, LoadLevelReplacesTheSceneAtTheEndOfTheFrameAndKeepsPersistentObjects) {
  TwoScenes scenes;
  TestWorld world{SceneCatalogue(scenes.folder.path())};
  addGameComponents(world.registry);
  ASSERT_FALSE(world.runtime.loadSceneNow("Menu"));
  // Persistence has to be set before the frame that replaces the scene, or Keepsake would go the
  // way of Loader.
  world.object("Keepsake").persist();
  call(world, "Loader:LevelLoader.LoadLevel(\"Town\")");
  EXPECT_TRUE(world.scene().find("Loader").isSet()) << "nothing changes before the frame ends";
  world.frames();
  EXPECT_EQ(world.runtime.sceneName(), "Town");
  EXPECT_FALSE(world.scene().find("Loader").isSet());
  EXPECT_TRUE(world.scene().find("Square").isSet());
  // Town defines no Keepsake, so finding its text here means the object from Menu was carried
  // over.
  EXPECT_EQ(world.component<UiText>("Keepsake").text, "kept");
  EXPECT_THAT(world.errors(), IsEmpty());
}

TEST(Navigation, ANameOutsideTheCatalogueIsAnErrorAndTheSceneStays) {
  TwoScenes scenes;
  TestWorld world{SceneCatalogue(scenes.folder.path())};
  addGameComponents(world.registry);
  ASSERT_FALSE(world.runtime.loadSceneNow("Menu"));
  // A name has to match a catalogue entry exactly: Menu exists, yet the same name with a path or
  // an extension is refused.
  for (const char* name : {"Nowhere", "../Menu", "Menu.json", ""}) {
    call(world, std::string("Loader:LevelLoader.LoadLevel(\"") + name + "\")");
    world.frames();
    EXPECT_EQ(world.runtime.sceneName(), "Menu") << name;
    EXPECT_TRUE(world.scene().find("Loader").isSet()) << name;
    // One error per pass is expected because each read empties the list. Loader also has to
    // survive each refusal, since the next pass calls it again.
    EXPECT_THAT(world.errors(), ElementsAre(HasSubstr("no scene named")));
  }
}

TEST(Navigation, OpenHtmlHandsTheUrlOverUnchanged) {
  TestWorld world;
  addGameComponents(world.registry);
  world.load(R"({"objects": [{"name": "Link", "components": [{"type": "OpenBrowser"}]}]})");
  // The quotes are escaped twice, once for C++ and once for the call text, so the operation
  // receives plain quotes. The space and the question mark pass through without percent-encoding.
  call(world, "Link:OpenBrowser.OpenHTML(\"https://example.org/a b?c=\\\"d\\\"\")");
  EXPECT_THAT(world.runtime.openedUrls(), ElementsAre("https://example.org/a b?c=\"d\""));
}

}  // namespace
}  // namespace rodovia::test
