// Linking a scene: what does not resolve among its objects is a problem with its pointer, the
// scene still loads (the reference stays empty), and a broken binding fails with one error line
// when clicked while the button's other bindings still run.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/Gauge.h"
#include "support/TestWorld.h"

namespace rodovia::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Car carries a Recorder, Plain nothing; the component under test sits on Subject.
std::string sceneWith(const std::string& component) {
  return R"({"objects": [{"name": "Car", "components": [{"type": "Recorder"}]}, {"name": "Plain"},
      {"name": "Subject", "components": [)" +
         component + "]}]}";
}
constexpr const char* kSubject = "/objects/2/components/0";

struct BadLink {
  const char* name;
  std::string component;
  std::string pointer;  // after kSubject
  std::string message;  // part of it
};

TEST(SceneLoader, AFieldThatDoesNotLinkIsAProblemAndTheSceneStillLoads) {
  const BadLink cases[] = {
      {"path to no object", R"({"type": "Gauge", "fields": {"partner": "Nowhere"}})",
       "/fields/partner", R"("Nowhere" names no object of this scene)"},
      {"object without the component", R"({"type": "Gauge", "fields": {"partner": "Plain"}})",
       "/fields/partner", R"(object "Plain" has no Recorder for partner)"},
      {"array entry to no object", R"({"type": "Gauge", "fields": {"crew": ["Car", "Car/X"]}})",
       "/fields/crew/1", R"("Car/X" names no object of this scene)"},
      {"object without what the code looks up", R"({"type": "Gauge", "fields": {"spot": "Plain"}})",
       "/fields/spot", R"(object "Plain" has no Recorder, which spot looks up there)"},
      {"array entry without what the code looks up",
       R"({"type": "Convoy", "fields": {"cars": ["Car", "Plain", "Car"]}})", "/fields/cars/1",
       R"(object "Plain" has no Recorder, which cars looks up there)"},
      {"array shorter than read", R"({"type": "Convoy", "fields": {"cars": ["Car", "Car"]}})",
       "/fields/cars", "has 2 entries; Convoy reads 3"},
      {"array left out", R"({"type": "Convoy"})", "/fields/cars", "is not set; Convoy reads 3"},
      {"array given null", R"({"type": "Convoy", "fields": {"cars": null}})", "/fields/cars",
       "is not set; Convoy reads 3"},
  };
  for (const BadLink& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld world;
    const std::vector<Problem> problems = world.load(sceneWith(c.component));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].file, kTestFile);
    EXPECT_EQ(problems[0].pointer, kSubject + c.pointer);
    EXPECT_THAT(problems[0].message, HasSubstr(c.message));
    // The runtime logs what did not link, and the scene is there.
    EXPECT_THAT(world.errors(), ElementsAre(problems[0].text()));
    EXPECT_FALSE(world.object("Subject").components().empty());
  }
}

// Each broken binding comes before a good one: the click logs one error line naming the broken
// binding and still pokes Car.
TEST(SceneLoader, ABindingThatDoesNotResolveIsAProblemAndFailsWhenClicked) {
  const BadLink cases[] = {
      {"object", "Ghost:Recorder.Poke", "", R"("Ghost" names no object)"},
      {"component on the object", "Plain:Recorder.Poke", "", "object 'Plain' has no Recorder"},
      {"component type", "Car:Rocket.Launch", "", "unknown component type 'Rocket'"},
      {"operation", "Car:Recorder.Fly", "", "Recorder has no operation 'Fly'"},
      {"missing text", "Car:Recorder.Say", "", "Recorder.Say takes a text argument"},
      {"text where none is taken", R"(Car:Recorder.Poke(\"x\"))", "",
       "Recorder.Poke takes no argument"},
  };
  for (const BadLink& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld world;
    const std::vector<Problem> problems = world.load(sceneWith(
        R"({"type": "UiButton", "onClick": [")" + c.component + R"(", "Car:Recorder.Poke"]})"));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].pointer, std::string(kSubject) + "/onClick/0");
    EXPECT_THAT(problems[0].message, HasSubstr("binding \""));
    EXPECT_THAT(problems[0].message, HasSubstr(c.message));
    world.errors();
    world.journal();

    EXPECT_EQ(world.click("Subject"), Runtime::Click::Delivered);
    const std::vector<std::string> errors = world.errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("Subject: UiButton.onClick[0]: MissingReference: binding \""));
    EXPECT_THAT(errors[0], HasSubstr(c.message));
    EXPECT_THAT(world.journal(), ElementsAre("Car Poke @1"));
  }
}

// null and an absent array leave it unset, [] is an empty one, for every kind of entry.
TEST(SceneLoader, NullLeavesAnArrayUnsetAndBracketsMakeItEmpty) {
  TestWorld world;
  world.load(R"({"objects": [
    {"name": "Null", "components": [{"type": "Gauge", "fields": {
        "lanes": null, "stops": null, "crew": null}}]},
    {"name": "Empty", "components": [{"type": "Gauge", "fields": {
        "lanes": [], "stops": [], "crew": []}}]},
    {"name": "Absent", "components": [{"type": "Gauge"}]}]})");
  for (const char* path : {"Null", "Absent"}) {
    SCOPED_TRACE(path);
    const auto& g = world.component<Gauge>(path);
    EXPECT_FALSE(g.lanes.isSet());
    EXPECT_FALSE(g.stops.isSet());
    EXPECT_FALSE(g.crew.isSet());
  }
  const auto& empty = world.component<Gauge>("Empty");
  EXPECT_EQ(empty.lanes.size(), 0u);
  EXPECT_EQ(empty.stops.size(), 0u);
  EXPECT_EQ(empty.crew.size(), 0u);
}

TEST(SceneLoader, ReferencesLinkToTheObjectsAndComponentsTheyName) {
  TestWorld world;
  const auto problems = world.load(R"({"objects": [
    {"name": "Rack", "children": [{"name": "Car", "components": [{"type": "Gauge"},
        {"type": "Recorder", "fields": {"label": "first"}},
        {"type": "Recorder", "fields": {"label": "second"}}]}]},
    {"name": "Subject", "components": [{"type": "Gauge", "fields": {"spot": "Rack/Car",
        "partner": "Rack/Car", "stops": ["Rack", null, "Rack/Car"], "crew": ["Rack/Car"]}}]}]})");
  EXPECT_THAT(problems, IsEmpty());
  const auto& g = world.component<Gauge>("Subject");
  const SceneObject car = world.object("Rack/Car");
  EXPECT_EQ(g.spot, car);
  EXPECT_EQ(g.partner->label, "first");  // the first component of the kind
  EXPECT_THAT(g.stops.items(), ElementsAre(world.object("Rack"), SceneObject{}, car));
  EXPECT_EQ(g.crew[0]->label, "first");
}

// Where siblings share a name, a path follows the first of them and looks no further: the second
// "Rack" and its child cannot be named. Paths are looked up in an index of the scene; these are
// the cases where an index and a search of the scene could part.
TEST(SceneLoader, APathFollowsTheFirstOfSiblingsThatShareAName) {
  TestWorld world;
  const auto problems = world.load(R"({"objects": [
    {"name": "Rack", "tag": "first", "children": [{"name": "Car"}, {"name": "Car", "tag": "2"}]},
    {"name": "Rack", "tag": "second", "children": [{"name": "Van"}]},
    {"name": "Subject", "components": [{"type": "Gauge", "fields": {
        "stops": ["Rack", "Rack/Car", "Rack/Van", "Rack/", "/Rack", "Rack/Car/Car", "Car"]}}]}]})");
  const char* kStops = "/objects/2/components/0/fields/stops/";
  std::vector<std::string> unnamed;
  for (const Problem& p : problems) unnamed.push_back(p.pointer.substr(std::string(kStops).size()));
  EXPECT_THAT(unnamed, ElementsAre("2", "3", "4", "5", "6"));
  const auto& g = world.component<Gauge>("Subject");
  ASSERT_EQ(g.stops.size(), 7u);
  EXPECT_EQ(g.stops[0].tag(), "first");
  EXPECT_EQ(g.stops[1].tag(), "");
  EXPECT_EQ(g.stops[1].parent(), g.stops[0]);
}

}  // namespace
}  // namespace rodovia::test
