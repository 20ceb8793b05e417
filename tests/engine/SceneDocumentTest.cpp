// Reading scene files: every fault is a problem naming the file, the JSON pointer of the bad
// value and what was expected; every fault is reported, not only the first; hostile files (deep,
// large, with numbers out of range) are refused with a message; a scene with a problem creates
// nothing.

#include <set>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/SceneDocument.h"
#include "support/Gauge.h"
#include "support/SceneFolder.h"
#include "support/TestWorld.h"

namespace rodovia::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// A scene of one object whose one component has the given fields.
std::string gaugeWith(const std::string& fields) {
  // The fields are spliced in as raw text, so a case can hold what a JSON writer would not
  // produce, such as a key given twice.
  return R"({"objects": [{"name": "A", "components": [{"type": "Gauge", "fields": )" + fields +
         "}]}]}";
}
// The pointer to any field of gaugeWith starts with this; the field's name, and an index for an
// array entry, follow.
constexpr const char* kField = "/objects/0/components/0/fields/";

struct BadScene {
  const char* name;
  std::string text;
  // Empty when the text could not be read as JSON at all, since there is then no value to point
  // at.
  std::string pointer;
  std::string expected;  // part of the message
};

// Each text holds exactly one fault, and the count of problems is checked too, so a fault that set
// off a second message would fail its case.
TEST(SceneDocument, EachFaultIsOneProblemWithFilePointerAndWhatWasExpected) {
  // The pointer names the closest thing that exists: a missing name points at its object, an array
  // of the wrong length at the array, an unknown key at the key. In a pointer '~' is written ~0
  // and '/' is written ~1, so the key a/b~ becomes a~1b~0. 1e999 fits no double and fails the
  // whole text, while 1e39 fits a double but no float, whose largest value is about 3.4e38, and so
  // gets a pointer of its own.
  const BadScene cases[] = {
      {"not JSON", R"({"objects": [)", "", "not valid JSON"},
      {"NaN literal", R"({"objects": [{"name": "A", "position": [NaN, 0, 0]}]})", "",
       "not valid JSON"},
      {"number beyond a double", R"({"objects": [{"name": "A", "position": [1e999, 0, 0]}]})", "",
       "1e999"},
      {"number beyond a float", R"({"objects": [{"name": "A", "position": [1e39, 0, 0]}]})",
       "/objects/0/position/0", "expected a finite 32-bit float"},
      {"int given 1.5", gaugeWith(R"({"count": 1.5})"), std::string(kField) + "count",
       "expected a 32-bit integer, found a number with a fraction"},
      {"int given \"3\"", gaugeWith(R"({"count": "3"})"), std::string(kField) + "count",
       "expected a 32-bit integer, found a string"},
      {"int given 3000000000", gaugeWith(R"({"count": 3000000000})"), std::string(kField) + "count",
       "expected a 32-bit integer, found a number out of range"},
      {"int given -3000000000", gaugeWith(R"({"count": -3000000000})"),
       std::string(kField) + "count", "expected a 32-bit integer, found a number out of range"},
      // Past 64 bits, or written with an exponent, a whole number is read as a double.
      {"int given 99999999999999999999", gaugeWith(R"({"count": 99999999999999999999})"),
       std::string(kField) + "count", "expected a 32-bit integer, found a number out of range"},
      {"int given -99999999999999999999", gaugeWith(R"({"count": -99999999999999999999})"),
       std::string(kField) + "count", "expected a 32-bit integer, found a number out of range"},
      {"int given 3e9", gaugeWith(R"({"count": 3e9})"), std::string(kField) + "count",
       "expected a 32-bit integer, found a number out of range"},
      {"int given 2.5e9", gaugeWith(R"({"count": 2.5e9})"), std::string(kField) + "count",
       "expected a 32-bit integer, found a number out of range"},
      {"array entry given 1e10", gaugeWith(R"({"lanes": [1, 1e10]})"),
       std::string(kField) + "lanes/1", "expected a 32-bit integer, found a number out of range"},
      // A key given twice: the reader would keep the last value and never say so.
      {"object key given twice", R"({"objects": [{"name": "A", "tag": "x", "name": "B"}]})",
       "/objects/0/name", R"(the key "name" is given more than once in this object)"},
      {"top-level key given twice", R"({"objects": [], "objects": [{"name": "A"}]})", "/objects",
       R"(the key "objects" is given more than once)"},
      {"field given twice", gaugeWith(R"({"count": 1, "speed": 2, "count": 3})"),
       std::string(kField) + "count", R"(the key "count" is given more than once)"},
      {"material given twice",
       R"({"materials": {"Red": {"color": [1, 0, 0, 1]}, "Red": {}}, "objects": []})",
       "/materials/Red", R"(the key "Red" is given more than once)"},
      {"key given twice in a child",
       R"({"objects": [{"name": "A"}, {"name": "B", "children": [{"name": "C", "tag": "x", "tag": "y"}]}]})",
       "/objects/1/children/0/tag", R"(the key "tag" is given more than once)"},
      {"bool given 1", R"({"objects": [{"name": "A", "active": 1}]})", "/objects/0/active",
       "expected true or false, found an integer"},
      {"bool field given 1", gaugeWith(R"({"on": 1})"), std::string(kField) + "on",
       "expected true or false, found an integer"},
      {"text outside its choices", gaugeWith(R"({"mode": "fly"})"), std::string(kField) + "mode",
       R"(expected one of "idle", "run", found "fly")"},
      {"unknown top-level key", R"({"scene": "Test", "objectz": []})", "/objectz",
       R"(unknown key "objectz"; expected one of scene, materials, objects)"},
      {"unknown object key", R"({"objects": [{"name": "A", "colour": 1}]})", "/objects/0/colour",
       R"(unknown key "colour")"},
      {"unknown key holding '/'", R"({"objects": [{"name": "A", "a/b~": 1}]})", "/objects/0/a~1b~0",
       "unknown key"},
      {"unknown component key",
       R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "enable": false}]}]})",
       "/objects/0/components/0/enable", R"(unknown key "enable")"},
      {"unknown component type",
       R"({"objects": [{"name": "A", "components": [{"type": "Rocket"}]}]})",
       "/objects/0/components/0/type", R"(unknown component type "Rocket")"},
      {"unknown field", gaugeWith(R"({"speeed": 2})"), std::string(kField) + "speeed",
       R"(Gauge has no field "speeed")"},
      {"onClick on a non-button",
       R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "onClick": []}]}]})",
       "/objects/0/components/0/onClick", R"(only a UiButton takes "onClick")"},
      {"binding without a component",
       R"({"objects": [{"name": "A", "components": [{"type": "UiButton", "onClick": ["A.Go"]}]}]})",
       "/objects/0/components/0/onClick/0", R"(expected Object:Component.Operation)"},
      {"binding with an unquoted argument",
       R"js({"objects": [{"name": "A", "components": [
           {"type": "UiButton", "onClick": ["A:Recorder.Say(hi)"]}]}]})js",
       "/objects/0/components/0/onClick/0", R"js(found "A:Recorder.Say(hi)")js"},
      {"binding to a setActive of neither", R"js({"objects": [{"name": "A", "components": [
           {"type": "UiButton", "onClick": ["A:setActive(maybe)"]}]}]})js",
       "/objects/0/components/0/onClick/0", "expected Object:Component.Operation"},
      {"name with '/'", R"({"objects": [{"name": "A/B"}]})", "/objects/0/name",
       "holds no '/' or ':'"},
      {"object without a name", R"({"objects": [{"children": []}]})", "/objects/0",
       R"(expected a "name")"},
      {"wrong scene name", R"({"scene": "City", "objects": []})", "/scene",
       R"(expected "Test", the name of the file, found "City")"},
      {"position of 2 numbers", R"({"objects": [{"name": "A", "position": [1, 2]}]})",
       "/objects/0/position", "expected an array of 3 numbers, found 2 entries"},
      {"colour of 3 numbers", gaugeWith(R"({"tint": [1, 0, 0]})"), std::string(kField) + "tint",
       "expected an array of 4 numbers, found 3 entries"},
      {"reference given a number", gaugeWith(R"({"partner": 3})"), std::string(kField) + "partner",
       "expected an object path"},
      {"array given a string", gaugeWith(R"({"lanes": "1, 2"})"), std::string(kField) + "lanes",
       "expected an array of int or null, found a string"},
      {"materials given an array", R"({"materials": []})", "/materials",
       "expected an object of materials by name, found an array"},
      {"unknown material key", R"({"materials": {"Red": {"colour": [1, 0, 0, 1]}}})",
       "/materials/Red/colour", R"(unknown key "colour"; expected one of color, texture)"},
      {"material name with ':'", R"({"materials": {"Car:Red": {}}})", "/materials/Car:Red",
       "holds no '/' or ':'"},
      {"material colour of 3 numbers", R"({"materials": {"Red": {"color": [1, 0, 0]}}})",
       "/materials/Red/color", "expected an array of 4 numbers"},
      {"texture outside the asset folder", R"({"materials": {"Skin": {"texture": "../a.png"}}})",
       "/materials/Skin/texture", R"(plain names, .png, .jpg or .jpeg), found "../a.png")"},
      {"material reference given a number", gaugeWith(R"({"paint": 3})"),
       std::string(kField) + "paint", "expected the name of one of the scene's materials"},
      {"fault in a child", R"({"objects": [{"name": "A", "children": [{"name": "B",
           "children": [{"name": "C", "tag": 5}]}]}]})",
       "/objects/0/children/0/children/0/tag", "expected a string, found an integer"},
  };
  // One world serves every case, as parsing only yields a result and leaves no objects for the
  // next case to meet.
  TestWorld world;
  for (const BadScene& c : cases) {
    SCOPED_TRACE(c.name);
    const ParsedScene parsed = world.parse(c.text);
    // Fatal, because the line below takes the first problem.
    ASSERT_EQ(parsed.problems.size(), 1u);
    const Problem& p = parsed.problems[0];
    EXPECT_EQ(p.file, kTestFile);
    EXPECT_EQ(p.pointer, c.pointer);
    EXPECT_THAT(p.message, HasSubstr(c.expected));
    EXPECT_THAT(p.text(), HasSubstr(std::string(kTestFile) + ": "));
  }
}

// The other side of the table: values at the edges of their types load as written.
TEST(SceneDocument, AGoodSceneLoadsWithItsValues) {
  TestWorld world;
  // The numbers sit at the limits: -2147483648 and 2147483647 are the ends of a 32-bit integer,
  // and 3.0e38 is just under the largest float. load returns only link problems.
  const auto linkProblems = world.load(R"({"scene": "Test", "objects": [
    {"name": "A", "active": false, "tag": "car", "position": [1, 2.5, -3],
     "components": [{"type": "Gauge", "enabled": false, "fields": {"on": true,
         "count": -2147483648, "speed": 3.0e38, "mode": "run", "offset": [1, 2, 3],
         "tint": [0, 0.5, 1, 1], "lanes": [1, 2147483647], "stops": null, "partner": null}}],
     "children": [{"name": "B"}]}]})");
  EXPECT_THAT(linkProblems, IsEmpty());
  const SceneObject a = world.object("A");
  EXPECT_FALSE(a.activeSelf());
  EXPECT_EQ(a.tag(), "car");
  EXPECT_EQ(a.position(), glm::vec3(1.0f, 2.5f, -3.0f));
  // A is inactive, yet its child is still found by path.
  EXPECT_TRUE(world.object("A/B").isSet());
  // A disabled component on an inactive object is still handed out.
  const auto& g = a.getComponent<Gauge>();
  EXPECT_FALSE(g.enabled());
  EXPECT_TRUE(g.on);
  EXPECT_EQ(g.count, INT32_MIN);
  EXPECT_EQ(g.speed, 3.0e38f);
  EXPECT_EQ(g.mode, "run");
  EXPECT_EQ(g.offset, glm::vec3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(g.tint, glm::vec4(0.0f, 0.5f, 1.0f, 1.0f));
  EXPECT_THAT(g.lanes.items(), ElementsAre(1, INT32_MAX));
  // null leaves an array unset, which is a state of its own and not an empty array. For the
  // reference below it is likewise accepted without a problem.
  EXPECT_FALSE(g.stops.isSet());
  EXPECT_FALSE(g.partner.isSet());
}

TEST(SceneDocument, EveryFaultIsReportedNotOnlyTheFirst) {
  TestWorld world;
  // Eight faults at different depths: a bad name does not keep the object's components from being
  // read, and the bad entry at index 1 of lanes does not hide the one at index 3.
  const ParsedScene parsed = world.parse(R"({"scene": "Other", "objects": [
    {"name": "A/B", "position": [0, 0], "components": [
        {"type": "Rocket"},
        {"type": "Gauge", "fields": {"count": 1.5, "lanes": [1, "two", 3, 4.5]}}]},
    {"name": "C", "active": "yes"}]})");
  // The set sorts the pointers, so the list below is in text order whatever order the faults were
  // found in.
  std::set<std::string> pointers;
  for (const Problem& p : parsed.problems) pointers.insert(p.pointer);
  EXPECT_THAT(pointers,
              ElementsAre("/objects/0/components/0/type", "/objects/0/components/1/fields/count",
                          "/objects/0/components/1/fields/lanes/1",
                          "/objects/0/components/1/fields/lanes/3", "/objects/0/name",
                          "/objects/0/position", "/objects/1/active", "/scene"));
  // A set drops duplicates, so equal sizes show that no pointer was reported twice.
  EXPECT_EQ(parsed.problems.size(), pointers.size());
}

// The depth is counted before a parser follows the file, so no depth costs stack.
TEST(SceneDocument, NestingIsCappedWithoutFollowingIt) {
  TestWorld world;
  // Gives an object holding depth arrays one inside the other, which makes depth + 1 levels in
  // all.
  auto nested = [](int depth) {
    return R"({"x": )" + std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']') + "}";
  };
  // The outer object is one level: 63 arrays in it reach the cap, 64 pass it.
  const ParsedScene atCap = world.parse(nested(kMaxSceneDepth - 1));
  // With 63 arrays the text has 64 levels and is read to the end. What remains is the plain fault
  // that x is no key of a scene.
  ASSERT_EQ(atCap.problems.size(), 1u);
  EXPECT_EQ(atCap.problems[0].pointer, "/x");
  // The first depth passes the cap by one, 64 arrays and the object making 65 levels; the second
  // is far beyond what a recursive parser could be expected to follow.
  for (int depth : {kMaxSceneDepth, 100000}) {
    SCOPED_TRACE(depth);
    const ParsedScene deep = world.parse(nested(depth));
    ASSERT_EQ(deep.problems.size(), 1u);
    EXPECT_THAT(deep.problems[0].message, HasSubstr("nested deeper than 64 levels"));
  }
  // Objects nested through "children", unbalanced so that it is not even JSON.
  std::string children;
  // Every turn opens an object and an array, two levels, and closes neither.
  for (int i = 0; i < 100000; ++i) children += R"({"name": "N", "children": [)";
  const ParsedScene deepChildren = world.parse(R"({"objects": [)" + children);
  ASSERT_EQ(deepChildren.problems.size(), 1u);
  // The text is not valid JSON either, so getting this message shows that the depth is judged
  // before the syntax.
  EXPECT_THAT(deepChildren.problems[0].message, HasSubstr("nested deeper"));
}

// Repeated keys are found in a pass that sees each value once. Found while the parser built the
// tree, every nested object that ended re-read the whole object or array around it: the 40 000
// objects here took two and a half minutes that way, and read in a fraction of a second now. The
// repeat after them is still told by its pointer.
TEST(SceneDocument, ReadingAManyMemberSceneIsLinearAndStillFindsRepeatedKeys) {
  TestWorld world;
  constexpr int kMembers = 40000;
  std::string text = R"({"objects": [], "x": [)";
  for (int i = 0; i < kMembers; ++i) text += "{},";
  text += R"({"a": 1, "b": 2, "a": 3}]})";
  const ParsedScene parsed = world.parse(text);
  std::vector<std::string> pointers;
  for (const Problem& p : parsed.problems) pointers.push_back(p.pointer);
  EXPECT_THAT(pointers, ElementsAre(fmt::format("/x/{}/a", kMembers), "/x"));
  ASSERT_EQ(parsed.problems.size(), 2u);
  EXPECT_THAT(parsed.problems[0].message,
              HasSubstr(R"(the key "a" is given more than once in this object)"));
}

TEST(SceneDocument, AFileOverTheSizeCapIsRefusedUnread) {
  TestWorld world;
  // JSON allows blanks after the value, so padding brings the text to exactly the cap and keeps it
  // valid. An empty object is itself a scene without problems, as no top-level key is required.
  std::string atCap = "{}";
  atCap.resize(kMaxSceneBytes, ' ');
  EXPECT_THAT(world.parse(atCap).problems, IsEmpty());
  // One byte over the cap is enough to be refused.
  const std::string over = atCap + " ";
  const ParsedScene parsed = world.parse(over);
  ASSERT_EQ(parsed.problems.size(), 1u);
  EXPECT_THAT(parsed.problems[0].message, HasSubstr("a scene may hold at most"));

  SceneFolder folder;
  // The same text again by way of a file, since readScene must keep to the cap as well and name
  // the path it was given.
  const auto file = folder.write("Big", over);
  const ParsedScene read = readScene(file, world.registry);
  ASSERT_EQ(read.problems.size(), 1u);
  EXPECT_EQ(read.problems[0].file, file.string());
  EXPECT_THAT(read.problems[0].message, HasSubstr("a scene may hold at most"));
}

TEST(SceneDocument, AFileReadFromDiskIsNamedInItsProblemsAndNamesItsScene) {
  TestWorld world;
  SceneFolder folder;
  // The expected scene name is the file's name without its extension, so one missing letter is a
  // fault.
  const auto file = folder.write("Harbour", R"({"scene": "Harbor"})");
  const ParsedScene read = readScene(file, world.registry);
  ASSERT_EQ(read.problems.size(), 1u);
  // The whole text is compared here, which fixes its form: file, pointer and message, parted by a
  // colon and a space.
  EXPECT_EQ(
      read.problems[0].text(),
      file.string() + R"(: /scene: expected "Harbour", the name of the file, found "Harbor")");
  // A file that is not there gives a problem like any other fault, not an exception.
  const ParsedScene missing = readScene(folder.path() / "Nowhere.json", world.registry);
  ASSERT_EQ(missing.problems.size(), 1u);
  EXPECT_THAT(missing.problems[0].message, HasSubstr("cannot read the file"));
}

// A scene that does not read leaves the running scene as it was: nothing is created, nothing
// runs, the scene's name stays.
TEST(SceneDocument, ASceneWithAProblemCreatesNothing) {
  SceneFolder folder;
  folder.write("Good", R"({"objects": [{"name": "Keep", "components": [{"type": "Recorder"}]}]})");
  // The sound object comes before the faulty one, so a loader that created objects while reading
  // would leave Fresh behind.
  folder.write("Bad", R"({"objects": [
      {"name": "Fresh", "components": [{"type": "Recorder"}]},
      {"name": "Broken", "components": [{"type": "Gauge", "fields": {"count": "3"}}]}]})");
  TestWorld world{SceneCatalogue(folder.path())};
  // An empty result means success; on failure it holds the message.
  ASSERT_EQ(world.runtime.loadSceneNow("Good"), std::nullopt);
  world.frames();
  // Empties the journal of the first frame, so that the last check sees only what happens after
  // the failed loads.
  world.journal();
  // Taken before the failed loads, so that it being alive at the end shows the same object was
  // kept, not an equal one made anew.
  const SceneObject keep = world.object("Keep");

  const auto message = world.runtime.loadSceneNow("Bad");
  ASSERT_TRUE(message.has_value());
  EXPECT_THAT(*message, HasSubstr("Bad.json: /objects/1/components/0/fields/count"));

  // This form returns nothing to its caller, so its failure goes to the error log. The single
  // entry found there also shows that loadSceneNow handed its message back without logging it.
  world.runtime.loadScene("Bad");  // as a component would: carried out at the end of the frame
  world.frames();
  EXPECT_THAT(world.errors(), ElementsAre(HasSubstr("Bad.json: /objects/1/components/0")));
  EXPECT_EQ(world.runtime.sceneName(), "Good");
  EXPECT_TRUE(keep.alive());
  EXPECT_EQ(world.scene().objectCount(), 1u);
  EXPECT_EQ(world.scene().componentCount(), 1u);
  // Keep runs its second frame as usual, with no second onCreate or onStart, and Fresh has left no
  // trace.
  EXPECT_THAT(world.journal(), ElementsAre("Keep onFrame @2"));
}

}  // namespace
}  // namespace rodovia::test
