// The window's reload of a scene being played, without the window: a changed file that passes
// check's rules replaces the scene and the player stays where they stood (on foot, or the car
// they drove); one with problems, or a deleted one, changes nothing and the overlay says why in
// lines of file, pointer and message until the file is sound again; a prefab is checked and
// reloads the scene only when objects of it came from it. The watcher's quiet time is zero here,
// so each step takes what the test's writes before it did.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/GameComponents.h"
#include "app/SceneCheck.h"
#include "engine/GameLog.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "frontend/ReloadPose.h"
#include "frontend/SceneReload.h"
#include "host/Physics.h"
#include "host/Rotation.h"
#include "host/UiButton.h"
#include "host/VehicleController.h"
#include "physics/ScenePhysics.h"

namespace rodovia::frontend {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// A yard: ground, the walking character, a parked car, a sign and a button.
std::string yard(const std::string& label = "Ir", const std::string& sign = "[1, 2, 3]") {
  return R"({"scene": "Yard", "objects": [
    {"name": "Ground", "components": [{"type": "Collider", "fields": {"shape": "plane"}}]},
    {"name": "Walker", "tag": "Player", "components": [{"type": "CharacterMotor"}, {"type": "Body"}]},
    {"name": "Car", "position": [5, 0.76, 0], "components": [
        {"type": "VehicleController", "enabled": false, "fields": {"size": [1.8, 1, 4]}},
        {"type": "Body"}]},
    {"name": "Sign", "position": )" +
         sign + R"(},
    {"name": "Go", "components": [{"type": "UiButton", "fields": {"label": ")" +
         label + R"("}}]}]})";
}

// Saved as editors save: written beside the file and renamed over it.
void save(const fs::path& file, const std::string& text) {
  const fs::path aside = file.parent_path() / ("." + file.filename().string() + ".swp");
  std::ofstream(aside, std::ios::binary) << text;
  fs::rename(aside, file);
}

fs::path scratchFolder() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const fs::path root =
      fs::path(::testing::TempDir()) /
      (std::string("rodovia-reload-") + info->name() + "-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "scenes");
  fs::create_directories(root / "assets" / "prefabs");
  return root;
}

Registry gameRegistry() {
  Registry registry;
  addAllComponents(registry);
  return registry;
}

// A run of the yard with the game's components and physics, and the window's reload part.
struct Reloading {
  explicit Reloading(const std::string& prefabText = {}) {
    save(scene, yard());
    save(root / "scenes" / "Other.json", R"({"scene": "Other"})");
    if (!prefabText.empty()) save(prefab, prefabText);
    runtime = std::make_unique<Runtime>(registry, log, SceneCatalogue(root / "scenes"));
    runtime->setSimulation(std::make_unique<physics::ScenePhysics>());
    runtime->setPrefabs(SceneCatalogue(root / "assets" / "prefabs"));
    EXPECT_EQ(runtime->loadSceneNow("Yard"), std::nullopt);
    part = std::make_unique<SceneReload>(
        *runtime,
        [this](const SceneDocument& document, std::vector<Problem>& warnings) {
          return checkDocument(document, root / "assets", registry, warnings);
        },
        FileWatcher::Clock::duration::zero());
    frames(2);
  }
  ~Reloading() {
    part.reset();
    runtime.reset();
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) runtime->frame();
  }
  SceneObject object(std::string_view path) { return runtime->scene().find(path); }
  std::string label() { return object("Go").getComponent<UiButton>().label; }
  std::vector<std::string> logged(bool errors) {
    std::vector<std::string> out;
    for (const LogLine& line : log.take())
      if (line.error == errors) out.push_back(line.text);
    return out;
  }

  fs::path root = scratchFolder();
  fs::path scene = root / "scenes" / "Yard.json";
  fs::path prefab = root / "assets" / "prefabs" / "Crate.json";
  Registry registry = gameRegistry();
  GameLog log;
  std::unique_ptr<Runtime> runtime;
  std::unique_ptr<SceneReload> part;
};

void expectNear(glm::vec3 got, glm::vec3 want, float within = 0.05f) {
  EXPECT_NEAR(got.x, want.x, within);
  EXPECT_NEAR(got.y, want.y, within);
  EXPECT_NEAR(got.z, want.z, within);
}

float yawDegrees(glm::quat q) {
  const glm::vec3 forward = q * glm::vec3(0.0f, 0.0f, 1.0f);
  return glm::degrees(std::atan2(forward.x, forward.z));
}

TEST(Reload, ASoundChangeReplacesTheSceneAndTheCharacterStaysWhereItWalked) {
  Reloading r;
  const SceneObject oldSign = r.object("Sign");
  r.runtime->place(r.object("Walker"), {3.0f, 0.0f, 4.0f});
  r.object("Walker").setLocalRotation(rotationFromEulerDegrees({0.0f, 90.0f, 0.0f}));
  r.frames(1);
  r.part->step(*r.runtime);
  EXPECT_TRUE(oldSign.alive()) << "nothing changed on disk: nothing is replaced";

  save(r.scene, yard("Partir", "[7, 2, 3]"));
  r.part->step(*r.runtime);
  EXPECT_FALSE(oldSign.alive()) << "the scene was replaced";
  EXPECT_EQ(r.label(), "Partir");
  expectNear(r.object("Sign").position(), {7.0f, 2.0f, 3.0f}, 1e-4f);
  // The file starts the character at the origin; it stays where the player had walked it.
  r.frames(10);
  expectNear(r.object("Walker").position(), {3.0f, 0.0f, 4.0f});
  EXPECT_NEAR(yawDegrees(r.object("Walker").localRotation()), 90.0f, 0.5f);
  // Parked, as the file has it.
  expectNear(r.object("Car").position(), {5.0f, 0.76f, 0.0f}, 0.1f);
  EXPECT_THAT(r.part->lines(), IsEmpty());
  EXPECT_THAT(r.logged(false), Contains("Reloaded the scene Yard from " + r.scene.string()));
}

TEST(Reload, TheDrivenCarStandsWhereItWasDrivenAndTheCharacterBesideItsDoor) {
  Reloading r;
  // As boarding does it: the car takes control, the character goes.
  r.object("Car").getComponent<VehicleController>().setEnabled(true);
  r.object("Walker").setActive(false);
  r.object("Car").setLocalRotation(rotationFromEulerDegrees({0.0f, 90.0f, 0.0f}));
  r.runtime->place(r.object("Car"), {10.0f, 0.76f, 10.0f});
  r.frames(1);
  const glm::vec3 driven = r.object("Car").position();

  save(r.scene, yard("Partir"));
  r.part->step(*r.runtime);
  ASSERT_EQ(r.label(), "Partir");
  r.frames(30);
  expectNear(r.object("Car").position(), driven, 0.1f);
  EXPECT_NEAR(yawDegrees(r.object("Car").localRotation()), 90.0f, 1.0f);
  EXPECT_FALSE(r.object("Car").getComponent<VehicleController>().enabled())
      << "the scene starts the player on foot, as its file says";
  // Facing +X, the car's left (+X) is world -Z: the character stands there, on the ground.
  ASSERT_TRUE(r.object("Walker").activeInWorld());
  expectNear(r.object("Walker").position(), driven + glm::vec3(0.0f, -0.76f, -kBesideTheCar), 0.1f);
  EXPECT_NEAR(yawDegrees(r.object("Walker").localRotation()), 90.0f, 0.5f);
}

// A button whose binding names an object the scene does not have.
constexpr const char* kToNowhere =
    "{\"scene\": \"Yard\", \"objects\": [{\"name\": \"Go\", \"components\": [{\"type\": "
    "\"UiButton\", \"onClick\": [\"Nowhere:setActive(true)\"]}]}]}";

TEST(Reload, AFileWithProblemsChangesNothingAndTheOverlayTellsThemUntilItIsSound) {
  struct Case {
    const char* name;
    std::string text;
    const char* pointer;  // where the first problem is
    const char* said;
  };
  const Case cases[] = {
      {"JSON cut short", R"({"scene": "Yard", "objects": [)", "", "line"},
      {"a position that is not three numbers", yard("Ir", R"("here")"), "/objects/3/position",
       "position"},
      {"a binding to no object", kToNowhere, "/objects/0/components/0/onClick/0",
       "\"Nowhere\" names no object"},
      {"another scene's name", R"({"scene": "Highway"})", "", "Highway"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reloading r;
    const SceneObject sign = r.object("Sign");
    r.log.take();
    save(r.scene, c.text);
    r.part->step(*r.runtime);
    r.frames(3);
    EXPECT_TRUE(sign.alive()) << "the game plays on unchanged";
    EXPECT_EQ(r.label(), "Ir");
    const std::vector<std::string> lines = r.part->lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_THAT(lines[0], AllOf(HasSubstr(r.scene.string() + " was not reloaded"),
                                HasSubstr("the game plays on as it was")));
    EXPECT_THAT(lines[1], AllOf(HasSubstr(r.scene.string() + ": " + c.pointer), HasSubstr(c.said)));
    // Each line is logged once, as it appears.
    EXPECT_EQ(r.logged(true), lines);
    r.part->step(*r.runtime);
    EXPECT_THAT(r.logged(true), IsEmpty());

    save(r.scene, yard("Partir"));
    r.part->step(*r.runtime);
    EXPECT_EQ(r.label(), "Partir");
    EXPECT_THAT(r.part->lines(), IsEmpty());
  }
}

TEST(Reload, ADeletedSceneIsToldAndChangesNothingAndItsComingBackReloads) {
  Reloading r;
  const SceneObject sign = r.object("Sign");
  fs::remove(r.scene);
  r.part->step(*r.runtime);
  r.frames(3);
  EXPECT_TRUE(sign.alive());
  EXPECT_THAT(r.part->lines(),
              ElementsAre(r.scene.string() + " was deleted; the game plays on as it was"));

  save(r.scene, yard("Partir"));
  r.part->step(*r.runtime);
  EXPECT_FALSE(sign.alive());
  EXPECT_EQ(r.label(), "Partir");
  EXPECT_THAT(r.part->lines(), IsEmpty());
}

TEST(Reload, APrefabIsCheckedAndReloadsTheSceneOnlyWhenObjectsCameFromIt) {
  const std::string crate = R"({"scene": "Crate", "objects": [{"name": "Crate"}]})";
  Reloading r(crate);
  const SceneObject sign = r.object("Sign");

  save(r.prefab, R"({"scene": "Crate", "objects": [{"name": "Crate"}, {"name": "Lid"}]})");
  r.part->step(*r.runtime);
  EXPECT_THAT(r.part->lines(),
              ElementsAre(HasSubstr(r.prefab.string() + " was not reloaded: 1 problem"),
                          r.prefab.string() +
                              ": /objects: a prefab is one object, this one has 2 at its root"));

  // Sound again, and nothing of the scene was made from it: the next crate reads it anew.
  save(r.prefab, crate);
  r.part->step(*r.runtime);
  EXPECT_THAT(r.part->lines(), IsEmpty());
  EXPECT_TRUE(sign.alive());

  r.runtime->instantiate("Crate");
  save(r.prefab, crate);
  r.part->step(*r.runtime);
  EXPECT_FALSE(sign.alive()) << "a crate of the old kind stood in the scene";
  EXPECT_FALSE(r.object("Crate").alive()) << "and went with it";
}

TEST(Reload, OnlyTheSceneBeingPlayedIsFollowed) {
  Reloading r;
  const SceneObject sign = r.object("Sign");
  save(r.root / "scenes" / "Other.json", R"({"scene": "Other", "objects": [{"name": "A"}]})");
  save(r.root / "scenes" / "New.json", R"({"scene": "New"})");
  r.part->step(*r.runtime);
  EXPECT_TRUE(sign.alive());

  // The game loads another scene: that one is followed from then on, and the yard no longer.
  r.runtime->loadScene("Other");
  r.frames(1);
  r.part->step(*r.runtime);
  const SceneObject a = r.object("A");
  ASSERT_TRUE(a.alive());
  save(r.scene, yard("Partir"));
  r.part->step(*r.runtime);
  EXPECT_TRUE(a.alive());
  EXPECT_EQ(r.runtime->sceneName(), "Other");
  save(r.root / "scenes" / "Other.json", R"({"scene": "Other", "objects": [{"name": "B"}]})");
  r.part->step(*r.runtime);
  EXPECT_FALSE(a.alive());
  EXPECT_TRUE(r.object("B").alive());
}

}  // namespace
}  // namespace rodovia::frontend
