// `rodovia check` on objects that persist across scene loads: DATA keeps the object that
// carries it, which the game moves to the root when it sits under a parent; check warns of
// that, names the object and its parent, and still passes a scene that has nothing else wrong.

#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/Commands.h"
#include "app/GameComponents.h"
#include "engine/Registry.h"
#include "support/SceneFolder.h"

namespace rodovia::test {
namespace {

using ::testing::ElementsAreArray;

constexpr const char* kData =
    R"({"name": "Data", "tag": "DATA", "components": [{"type": "DATA"}]})";

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

std::string warning(const std::string& file, const std::string& pointer, const std::string& path,
                    const std::string& parent) {
  return file + ": " + pointer + ": warning: DATA keeps " + path +
         " across scene loads, but it sits under " + parent +
         ": the game moves it to the root when the scene loads (as \"Data\", where it stands in "
         "the world), and " +
         parent + " stays behind; put it at the root";
}

TEST(CheckPersist, APersistentObjectUnderAParentIsAWarningThatNamesItAndItsParent) {
  Registry registry;
  addAllComponents(registry);
  SceneFolder folder;
  struct Case {
    const char* name;
    std::string scene;
    int status;
    std::vector<std::string> (*expected)(const std::string& file);
  };
  const Case cases[] = {
      {"at the root",
       std::string(R"({"objects": [{"name": "Systems", "children": [{"name": "Lamp"}]}, )") +
           kData + "]}",
       0, [](const std::string&) { return std::vector<std::string>{}; }},
      {"under a parent, beside a lamp",
       std::string(R"({"objects": [{"name": "Systems", "children": [)") + kData +
           R"(, {"name": "Lamp"}]}]})",
       0,
       [](const std::string& file) {
         return std::vector<std::string>{
             warning(file, "/objects/0/children/0/components/0", "Systems/Data", "Systems"),
             "1 warning"};
       }},
      {"two levels down",
       std::string(R"({"objects": [{"name": "World", "children": [{"name": "Systems", )"
                   R"("children": [)") +
           kData + "]}]}]}",
       0,
       [](const std::string& file) {
         return std::vector<std::string>{
             warning(file, "/objects/0/children/0/children/0/components/0", "World/Systems/Data",
                     "World/Systems"),
             "1 warning"};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = folder.write("Town", c.scene).string();
    std::ostringstream out;
    EXPECT_EQ(checkCommand({file}, registry, out), c.status);
    EXPECT_THAT(lines(out.str()), ElementsAreArray(c.expected(file)));
  }
}

// A warning does not turn a failing check into a passing one, nor the other way round; each file's
// warnings follow its problems, and the count of each is told.
TEST(CheckPersist, WarningsFollowTheProblemsOfTheirFileAndDoNotChangeTheStatus) {
  Registry registry;
  addAllComponents(registry);
  SceneFolder folder;
  const std::string go =
      R"js({"name": "Go", "components": [{"type": "UiButton", "onClick": ["Nowhere:setActive(true)"]}]})js";
  const std::string town =
      folder
          .write("Town", std::string(R"({"objects": [{"name": "Systems", "children": [)") + kData +
                             "]}, " + go + "]}")
          .string();
  const std::string street =
      folder
          .write("Street",
                 std::string(R"({"objects": [{"name": "Props", "children": [)") + kData + "]}]}")
          .string();
  std::ostringstream out;
  EXPECT_EQ(checkCommand({town, street}, registry, out), 1);
  const std::vector<std::string> got = lines(out.str());
  ASSERT_EQ(got.size(), 5u) << out.str();
  EXPECT_THAT(got[0], ::testing::StartsWith(town + ": /objects/1/components/0/onClick/0: "));
  EXPECT_EQ(got[1], warning(town, "/objects/0/children/0/components/0", "Systems/Data", "Systems"));
  EXPECT_EQ(got[2], warning(street, "/objects/0/children/0/components/0", "Props/Data", "Props"));
  EXPECT_EQ(got[3], "1 problem");
  EXPECT_EQ(got[4], "2 warnings");
}

}  // namespace
}  // namespace rodovia::test
