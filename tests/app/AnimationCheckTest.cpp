// `rodovia check` on an AnimationController's clips and states: City's elevator passes, and each
// way of getting a clip or a state wrong is one line naming the file, the JSON pointer of the bad
// value (or the controller, for what needs all of it), what is wrong and where in the scene.

#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/Commands.h"
#include "app/GameComponents.h"
#include "engine/Registry.h"
#include "support/SceneFolder.h"

namespace rodovia::test {
namespace {

using ::testing::ElementsAre;

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// What is wrong with a value itself is found as the file is read, and told by its pointer; what
// needs the scene (an object) or the whole controller (a state's clip) is told with its place.
// A lift that checks clean: its cabin rises on "Up" and holds on "Hold".
nlohmann::json lift() {
  return nlohmann::json::parse(R"({"objects": [{"name": "Lift",
    "components": [{"type": "AnimationController", "fields": {
      "clips": [{"name": "Rise", "length": 4, "tracks": [
        {"path": "Cabin", "interpolation": "smooth", "keys": [[0, [0, 0, 0]], [4, [0, 6, 0]]]}]}],
      "states": [{"name": "GoingUp", "clip": "Rise", "when": "Up"},
                 {"name": "Held", "when": "Hold"}]}}],
    "children": [{"name": "Cabin"}]}]})");
}

TEST(AnimationCheck, WellMadeClipsAndStatesPass) {
  Registry registry;
  addAllComponents(registry);
  SceneFolder folder;
  std::ostringstream out;
  EXPECT_EQ(checkCommand({folder.write("Lift", lift().dump()).string()}, registry, out), 0)
      << out.str();
  std::ostringstream city;
  EXPECT_EQ(checkCommand({std::string(RODOVIA_SOURCE_DIR) + "/scenes/City.json"}, registry, city),
            0)
      << city.str();
}

TEST(AnimationCheck, EachMistakeIsOneLineNamingFilePointerAndPlace) {
  const std::string fields = "/objects/0/components/0/fields";
  const std::string track = fields + "/clips/0/tracks/0";
  struct Case {
    const char* what;
    std::string pointer;  // the JSON pointer to change, below the controller's fields
    nlohmann::json value;
    std::string at;  // where the problem is told
    std::string message;
  };
  const std::string where = " (at Lift:AnimationController";
  const Case cases[] = {
      {"an unknown object", "/clips/0/tracks/0/path", "Cabine", track + "/path",
       "\"Cabine\" names no object below Lift" + where + ".clips[0].tracks[0].path)"},
      {"keys out of order", "/clips/0/tracks/0/keys",
       nlohmann::json::parse("[[0, [0, 0, 0]], [3, [0, 6, 0]], [2, [0, 3, 0]]]"),
       track + "/keys/2/0", "keys go in increasing time: 2 s comes after 3 s"},
      {"a negative time", "/clips/0/tracks/0/keys/0/0", -1, track + "/keys/0/0",
       "a time is never below 0 seconds, found -1"},
      {"a key past the end", "/clips/0/length", 3, track + "/keys/1/0",
       "a key at 4 s lies past the clip's length of 3 s"},
      {"a negative transition", "/states/0/transition", -0.5, fields + "/states/0/transition",
       "a time is never below 0 seconds, found -0.5"},
      {"an unknown property", "/clips/0/tracks/0/property", "scale", track + "/property",
       "expected one of \"position\", \"rotation\", found \"scale\""},
      {"a key that is not [time, value]", "/clips/0/tracks/0/keys/1", nlohmann::json::array({4}),
       track + "/keys/1", "expected a key [time, [x, y, z]], found 1 entries"},
      {"a missing clip", "/states/0/clip", "Rize", "/objects/0/components/0",
       "states[0] (\"GoingUp\"): its clip \"Rize\" is none of the clips (Rise)" + where + ")"},
      {"a state without a parameter", "/states/1/when", "", fields + "/states/1/when",
       "expected a name, found an empty string"},
  };
  Registry registry;
  addAllComponents(registry);
  SceneFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    nlohmann::json scene = lift();
    scene[nlohmann::json::json_pointer(fields + c.pointer)] = c.value;
    const std::string file = folder.write("Lift", scene.dump()).string();
    std::ostringstream out;
    EXPECT_EQ(checkCommand({file}, registry, out), 1);
    EXPECT_THAT(lines(out.str()), ElementsAre(file + ": " + c.at + ": " + c.message, "1 problem"));
  }
}

}  // namespace
}  // namespace rodovia::test
