// The five persistent unlock values: DATA's single instance and its persistence, loading or
// seeding the five keys before the first frame, DesbloqueioCarro's write-back and flags, and
// that no arrangement of scenes writes the start values over what an earlier run stored.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/AdsWorld.h"
#include "ads/DATA.h"
#include "ads/DesbloqueioCarro.h"
#include "host/Rotation.h"
#include "support/GameCalls.h"

namespace rodovia::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr const char* kData =
    R"({"name": "Data", "tag": "DATA", "components": [{"type": "DATA"}]})";

std::string flagsObject(const std::string& flags = "[false, false, false, false, false]",
                        const std::string& clicks = "[0, 0, 0, 0, 0]") {
  std::string fields;
  if (!flags.empty()) fields += R"("CarrosDesblock": )" + flags;
  if (!clicks.empty())
    fields += std::string(fields.empty() ? "" : ", ") + R"("IdClick": )" + clicks;
  return R"({"name": "Flags", "components": [{"type": "DesbloqueioCarro", "fields": {)" + fields +
         "}}]}";
}

std::string scene(const std::vector<std::string>& objects) {
  std::string list;
  for (const std::string& o : objects) list += (list.empty() ? "" : ", ") + o;
  return R"({"objects": [)" + list + "]}";
}

std::vector<bool> flags(TestWorld& world, std::size_t count = DATA::kValues) {
  const auto& entries = world.component<DesbloqueioCarro>("Flags").CarrosDesblock.items();
  return {entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(count)};
}

using Stored = std::map<std::string, float>;

// What a store in `folder` holds under the five keys, read as the next run would read it.
Stored onDisk(const std::filesystem::path& folder) {
  GameLog quiet;
  SqlitePrefs store(folder, quiet);
  Stored out;
  for (std::string_view key : DATA::kKeys)
    if (store.hasKey(key)) out.emplace(std::string(key), store.getFloat(key));
  return out;
}

TEST(UnlockFlags, TheFirstFrameLoadsOrSeedsTheFiveKeysAndDerivesTheFlags) {
  struct Case {
    const char* name;
    Stored before;
    Stored after;
    std::vector<bool> flags;
  };
  const Stored zeros{
      {"CarroAd1", 0}, {"CarroAd2", 0}, {"CarroAd3", 0}, {"CarroAd4", 0}, {"CarroAd5", 0}};
  const Case cases[] = {
      {"an empty store", {}, zeros, {false, false, false, false, false}},
      {"1.0 under CarroAd3",
       {{"CarroAd3", 1.0f}},
       {{"CarroAd1", 0}, {"CarroAd2", 0}, {"CarroAd3", 1}, {"CarroAd4", 0}, {"CarroAd5", 0}},
       {false, false, true, false, false}},
      {"0.5 under CarroAd1",
       {{"CarroAd1", 0.5f}},
       {{"CarroAd1", 0.5f}, {"CarroAd2", 0}, {"CarroAd3", 0}, {"CarroAd4", 0}, {"CarroAd5", 0}},
       {false, false, false, false, false}},
      {"values near 1 and above it",
       {{"CarroAd2", 0.99999f}, {"CarroAd4", 2.0f}, {"CarroAd5", 1.0f}},
       {{"CarroAd1", 0}, {"CarroAd2", 0.99999f}, {"CarroAd3", 0}, {"CarroAd4", 2}, {"CarroAd5", 1}},
       {false, false, false, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdsWorld w;
    for (const auto& [key, value] : c.before) w.prefs.setFloat(key, value);
    w.world.load(scene({kData, flagsObject()}));
    w.world.frames();
    for (int n = 1; n <= DATA::kValues; ++n)
      EXPECT_EQ(DATA::value(n), c.after.at("CarroAd" + std::to_string(n))) << "CarroAd" << n;
    EXPECT_EQ(flags(w.world), c.flags);
    w.world.frames(2);
    EXPECT_EQ(flags(w.world), c.flags);
    ASSERT_TRUE(w.prefs.flush());
    EXPECT_EQ(onDisk(w.data.path()), c.after);
    EXPECT_THAT(w.world.errors(), IsEmpty());
  }
}

TEST(UnlockFlags, FlagsBeyondTheFifthKeepWhatTheSceneSet) {
  AdsWorld w;
  w.prefs.setFloat("CarroAd5", 1.0f);
  w.world.load(scene({kData, flagsObject("[true, true, true, true, false, true, false]")}));
  w.world.frames();
  EXPECT_EQ(flags(w.world, 7), (std::vector<bool>{false, false, false, false, true, true, false}));
}

// A failing frame has written the five values back before it fails: a key that something else
// changed holds the class-wide value again.
TEST(UnlockFlags, AMissingOrShortFlagArrayFailsAfterTheWriteBack) {
  struct Case {
    const char* name;
    std::string flags;
    std::vector<bool> set;  // the entries there are, after the failing frame
    const char* error;
  };
  const Case cases[] = {
      {"unset", "", {}, "MissingReference: CarrosDesblock is not set"},
      {"three entries", "[false, false, false]", {true, false, true}, "IndexOutOfRange"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdsWorld w;
    w.prefs.setFloat("CarroAd1", 1.0f);
    w.prefs.setFloat("CarroAd3", 1.0f);
    w.world.load(scene({kData, flagsObject(c.flags)}));
    w.world.frames();
    w.world.errors();
    w.prefs.setFloat("CarroAd2", 0.25f);
    w.world.frames();
    EXPECT_EQ(w.prefs.getFloat("CarroAd2"), 0.0f);
    EXPECT_THAT(w.world.errors(), ElementsAre(HasSubstr(c.error)));
    const auto& entries = w.world.component<DesbloqueioCarro>("Flags").CarrosDesblock.peek();
    EXPECT_EQ(entries.value_or(std::vector<bool>{}), c.set);
  }
}

TEST(UnlockFlags, EachDesblockCarMarksItsOwnEntryOfIdClickAndNothingElse) {
  AdsWorld w;
  w.prefs.setFloat("CarroAd4", 1.0f);
  w.world.load(scene({kData, flagsObject()}));
  w.world.frames();
  ASSERT_TRUE(w.prefs.flush());
  const auto commits = w.prefs.commits();
  const auto& clicks = w.world.component<DesbloqueioCarro>("Flags").IdClick;
  const std::vector<bool> flagsBefore = flags(w.world);
  std::vector<float> expected(5, 0.0f);
  for (int n : {3, 1, 5, 2, 4}) {
    call(w.world, "Flags:DesbloqueioCarro.DesblockCar" + std::to_string(n));
    expected[static_cast<std::size_t>(n - 1)] = 1.0f;
    EXPECT_EQ(clicks.items(), expected) << "DesblockCar" << n;
  }
  w.world.frames();
  EXPECT_EQ(flags(w.world), flagsBefore);
  for (int n = 1; n <= DATA::kValues; ++n) EXPECT_EQ(DATA::value(n), n == 4 ? 1.0f : 0.0f);
  ASSERT_TRUE(w.prefs.flush());
  EXPECT_EQ(w.prefs.commits(), commits) << "no key changed";
}

TEST(UnlockFlags, ADesblockCarWithoutItsEntryFailsAndChangesNothing) {
  AdsWorld w;
  w.world.load(scene({flagsObject("[false, false, false, false, false]", "[0, 0, 0]")}));
  w.world.errors();  // the link problems of the loads
  call(w.world, "Flags:DesbloqueioCarro.DesblockCar4");
  EXPECT_EQ(w.world.component<DesbloqueioCarro>("Flags").IdClick.items(),
            (std::vector<float>{0, 0, 0}));
  EXPECT_THAT(w.world.errors(), ElementsAre(HasSubstr("IndexOutOfRange")));
  w.world.load(scene({flagsObject("[false, false, false, false, false]", "")}));
  w.world.errors();
  call(w.world, "Flags:DesbloqueioCarro.DesblockCar1");
  EXPECT_THAT(w.world.errors(), ElementsAre(HasSubstr("MissingReference: IdClick is not set")));
}

// With two or more objects tagged "DATA" at creation, the first of the lookup's list is
// destroyed and only that one; the others persist across scene loads.
// What a level designer is told before the game runs: flags with no DATA to load their values,
// and a DATA that its copies could not find.
TEST(UnlockFlags, TheSceneIsToldOfFlagsWithoutDataAndOfAnUntaggedData) {
  const std::string untagged = R"({"name": "Data", "components": [{"type": "DATA"}]})";
  const std::string tagOnly = R"({"name": "Data", "tag": "DATA"})";
  struct Case {
    const char* name;
    std::vector<std::string> objects;
    std::vector<std::string> problems;
  };
  const std::string noData =
      "no object tagged \"DATA\" carries DATA: the unlock values are never loaded, and "
      "DesbloqueioCarro writes none back";
  const std::string notTagged =
      "DATA sits on Data, which is not tagged \"DATA\": a DATA that a later scene brings would "
      "not find it, and both would stay";
  const Case cases[] = {
      {"flags and DATA", {flagsObject(), kData}, {}},
      {"flags alone", {flagsObject()}, {noData}},
      {"the tag without DATA", {flagsObject(), tagOnly}, {noData}},
      {"DATA without its tag", {flagsObject(), untagged}, {noData, notTagged}},
      {"DATA alone", {kData}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdsWorld w(HouseAds::Pace::Scripted, testAdSettings());
    std::vector<std::string> messages;
    for (const Problem& p : w.world.load(scene(c.objects))) messages.push_back(p.message);
    EXPECT_EQ(messages, c.problems);
    w.world.errors();
  }
}

TEST(UnlockFlags, OneDataAmongOneTwoOrThreeDestroysOnlyTheFirstOfTheList) {
  SceneFolder scenes;
  scenes.write("Street", R"({"objects": [{"name": "Lamp"}]})");
  struct Case {
    int objects;
    std::vector<std::string> left;
  };
  for (const Case& c : {Case{1, {"Data1"}}, Case{2, {"Data2"}}, Case{3, {"Data2", "Data3"}}}) {
    SCOPED_TRACE(std::to_string(c.objects) + " objects tagged DATA");
    AdsWorld w(HouseAds::Pace::Scripted, testAdSettings(), SceneCatalogue(scenes.path()));
    std::vector<std::string> objects;
    for (int i = 1; i <= c.objects; ++i)
      objects.push_back(R"({"name": "Data)" + std::to_string(i) +
                        R"(", "tag": "DATA", "components": [{"type": "DATA"}]})");
    w.world.load(scene(objects));
    const auto& datas = w.world.component<DATA>("Data1").Datas.items();
    ASSERT_EQ(datas.size(), static_cast<std::size_t>(c.objects));
    EXPECT_EQ(datas[0].name(), "Data1");
    w.world.frames();
    w.world.runtime.loadScene("Street");
    w.world.frames();
    ASSERT_EQ(w.world.runtime.sceneName(), "Street");
    std::vector<std::string> left;
    for (SceneObject o : w.world.scene().findAllWithTag("DATA")) left.push_back(o.name());
    EXPECT_EQ(left, c.left);
    EXPECT_TRUE(w.world.scene().find("Lamp").isSet());
    EXPECT_THAT(w.world.errors(), IsEmpty());
  }
}

// Every object of the scene called `name`, at any depth.
int countNamed(Scene& scene, std::string_view name) {
  int count = 0;
  std::vector<SceneObject> open = scene.roots();
  while (!open.empty()) {
    const SceneObject o = open.back();
    open.pop_back();
    if (o.name() == name) ++count;
    for (const SceneObject& child : scene.children(o)) open.push_back(child);
  }
  return count;
}

// DATA keeps the object that carries it, and nothing more: on a child of Systems it takes that
// child to the root, where it stands and faces as it did, and leaves its sibling Lamp to its
// scene. Each return to Town brings one Systems with one Lamp, and one DATA object stays.
TEST(UnlockFlags, DataOnAChildPersistsThatChildAloneWhereItStood) {
  SceneFolder scenes;
  scenes.write("Town", R"({"objects": [
      {"name": "Systems", "position": [10, 0, 5], "rotation": [0, 90, 0], "children": [
        {"name": "Data", "tag": "DATA", "position": [1, 2, 3], "rotation": [30, 0, 0],
         "components": [{"type": "DATA"}], "children": [{"name": "Bulb", "position": [0, 1, 0]}]},
        {"name": "Lamp"}]}]})");
  scenes.write("Street", R"({"objects": [{"name": "Road"}]})");
  AdsWorld w(HouseAds::Pace::Scripted, testAdSettings(), SceneCatalogue(scenes.path()));
  const glm::quat systemsTurn = rotationFromEulerDegrees({0, 90, 0});
  const glm::vec3 dataAt = glm::vec3(10, 0, 5) + systemsTurn * glm::vec3(1, 2, 3);
  const glm::quat dataTurn = systemsTurn * rotationFromEulerDegrees({30, 0, 0});
  const glm::vec3 bulbAt = dataAt + dataTurn * glm::vec3(0, 1, 0);
  auto expectNear = [](glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(glm::length(actual - expected), 0.0f, 1e-4f)
        << actual.x << " " << actual.y << " " << actual.z;
  };

  ASSERT_EQ(w.world.runtime.loadSceneNow("Town"), std::nullopt);
  w.world.frames();
  for (int visit = 1; visit <= 3; ++visit) {
    SCOPED_TRACE("visit " + std::to_string(visit));
    w.world.runtime.loadScene("Street");
    w.world.frames();
    ASSERT_EQ(w.world.runtime.sceneName(), "Street");
    std::vector<std::string> roots;
    for (const SceneObject& o : w.world.scene().roots()) roots.push_back(o.name());
    EXPECT_THAT(roots, ElementsAre("Data", "Road"));
    EXPECT_EQ(countNamed(w.world.scene(), "Lamp"), 0);
    const SceneObject data = w.world.object("Data");
    expectNear(data.position(), dataAt);
    EXPECT_NEAR(angleBetweenDegrees(data.localRotation(), dataTurn), 0.0f, 0.01f);
    expectNear(w.world.object("Data/Bulb").position(), bulbAt);

    w.world.runtime.loadScene("Town");
    w.world.frames(2);  // the older DATA object goes at the end of the first frame in Town
    ASSERT_EQ(w.world.runtime.sceneName(), "Town");
    EXPECT_EQ(countNamed(w.world.scene(), "Systems"), 1);
    EXPECT_EQ(countNamed(w.world.scene(), "Lamp"), 1);
    EXPECT_EQ(countNamed(w.world.scene(), "Bulb"), 1);
    EXPECT_EQ(w.world.scene().findAllWithTag("DATA").size(), 1u);
    EXPECT_TRUE(w.world.scene().find("Systems/Lamp").isSet());
  }
  EXPECT_THAT(w.world.errors(), IsEmpty());
}

// A scene that brings its own DATA meets the one that persisted: the older, first in the list,
// goes; the values, being class-wide, stay as they were.
TEST(UnlockFlags, ASceneThatBringsItsOwnDataKeepsOneAndTheValues) {
  SceneFolder scenes;
  scenes.write("Menu", scene({kData}));
  scenes.write("City",
               scene({R"({"name": "CityData", "tag": "DATA", "components": [{"type": "DATA"}]})",
                      flagsObject()}));
  AdsWorld w(HouseAds::Pace::Scripted, testAdSettings(), SceneCatalogue(scenes.path()));
  w.prefs.setFloat("CarroAd2", 1.0f);
  ASSERT_EQ(w.world.runtime.loadSceneNow("Menu"), std::nullopt);
  w.world.frames();
  ASSERT_EQ(DATA::CarroAd2, 1.0f);
  w.world.runtime.loadScene("City");
  w.world.frames(3);
  std::vector<std::string> left;
  for (SceneObject o : w.world.scene().findAllWithTag("DATA")) left.push_back(o.name());
  EXPECT_THAT(left, ElementsAre("CityData"));
  EXPECT_EQ(flags(w.world), (std::vector<bool>{false, true, false, false, false}));
}

// An earlier run stored 1.0 under CarroAd2. Whatever keeps DATA from loading before the first
// write-back, no write-back stores anything until it has loaded, so the stored value survives.
TEST(UnlockFlags, NoArrangementWritesTheStartValuesOverStoredOnes) {
  SceneFolder scenes;
  scenes.write("Intro", scene({flagsObject()}));
  scenes.write("World", scene({flagsObject(), kData}));
  struct Case {
    const char* name;
    std::string scene;                         // loaded first
    std::function<void(AdsWorld&)> bringData;  // makes DATA load at the next frame
  };
  const Case cases[] = {
      {"the write-back before DATA in scene order", scene({flagsObject(), kData}), nullptr},
      {"DATA disabled, enabled later",
       scene(
           {flagsObject(),
            R"({"name": "Data", "tag": "DATA", "components": [{"type": "DATA", "enabled": false}]})"}),
       [](AdsWorld& w) { w.world.component<DATA>("Data").setEnabled(true); }},
      {"DATA on an inactive object, activated later",
       scene(
           {flagsObject(),
            R"({"name": "Data", "tag": "DATA", "active": false, "components": [{"type": "DATA"}]})"}),
       [](AdsWorld& w) { w.world.object("Data").setActive(true); }},
      {"DATA only in a later scene", "", [](AdsWorld& w) { w.world.runtime.loadScene("World"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdsWorld w(HouseAds::Pace::Scripted, testAdSettings(), SceneCatalogue(scenes.path()));
    w.prefs.setFloat("CarroAd2", 1.0f);
    if (c.scene.empty()) {
      ASSERT_EQ(w.world.runtime.loadSceneNow("Intro"), std::nullopt);
      EXPECT_THAT(w.world.errors(), ElementsAre(HasSubstr("no object tagged \"DATA\"")));
    } else
      w.world.load(c.scene);
    if (c.bringData) {
      w.world.frames(3);
      EXPECT_FALSE(w.prefs.hasKey("CarroAd1")) << "nothing is written before DATA has loaded";
      EXPECT_EQ(w.prefs.getFloat("CarroAd2"), 1.0f);
      c.bringData(w);
    }
    w.world.frames(3);
    EXPECT_EQ(DATA::CarroAd2, 1.0f);
    EXPECT_EQ(flags(w.world), (std::vector<bool>{false, true, false, false, false}));
    ASSERT_TRUE(w.prefs.flush());
    EXPECT_EQ(onDisk(w.data.path()).at("CarroAd2"), 1.0f);
    EXPECT_THAT(w.world.errors(), IsEmpty());
  }
}

}  // namespace
}  // namespace rodovia::test
