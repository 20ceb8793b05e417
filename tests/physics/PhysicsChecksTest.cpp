// `rodovia check` on the physics components: each bad field by name, where it is, and the rules
// about objects (one controller, a Body beside the character, colliders only on what stands).

#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/Commands.h"
#include "app/GameComponents.h"
#include "engine/Registry.h"
#include "support/SceneFolder.h"

namespace rodovia::physics::test {
namespace {

using ::testing::ElementsAre;

// One scene object written as JSON, paired with the single message the check should print for it.
struct Case {
  const char* object;
  const char* problem;  // the message after the pointer, with where it is
};

const Case kCases[] = {
    {R"({"name": "Wall", "components": [{"type": "Collider", "fields": {"size": [1, -2, 1]}}]})",
     "size[1] must be between 0.001 and 10000, not -2 (at Wall:Collider)"},
    {R"({"name": "Ball", "components": [{"type": "Collider",
        "fields": {"shape": "sphere", "radius": 0}}]})",
     "radius must be between 0.001 and 5000, not 0 (at Ball:Collider)"},
    {R"({"name": "Post", "components": [{"type": "Collider",
        "fields": {"shape": "cylinder", "size": [1, 0, 1]}}]})",
     "size[1] must be between 0.001 and 10000, not 0 (at Post:Collider)"},
    {R"({"name": "Car", "components": [{"type": "VehicleController",
        "fields": {"massKg": 0, "wheelRadius": -0.3, "size": [2, 0, 4]}}]})",
     "massKg must be between 10 and 100000, not 0; wheelRadius must be between 0.05 and 2, not "
     "-0.3; size[1] must be between 0.1 and 30, not 0 (at Car:VehicleController)"},
    // Finite, positive and far from anything a step can keep in the world.
    {R"({"name": "Feather", "components": [{"type": "VehicleController",
        "fields": {"massKg": 1e-30, "wheelRadius": 1e9, "engineForceN": 3e38}}]})",
     "massKg must be between 10 and 100000, not 1e-30; engineForceN must be between 1 and "
     "100000, not 3e+38; wheelRadius must be between 0.05 and 2, not 1e+09 "
     "(at Feather:VehicleController)"},
    {R"({"name": "Planet", "components": [{"type": "Collider", "fields": {"size": [1e30, 1, 1]}}]})",
     "size[0] must be between 0.001 and 10000, not 1e+30 (at Planet:Collider)"},
    {R"({"name": "Giant", "components": [{"type": "CharacterMotor",
        "fields": {"walkSpeed": 1000, "height": 50}}, {"type": "Body"}]})",
     "walkSpeed must be between 0.1 and 30, not 1000; height must be between 0.1 and 10, not 50 "
     "(at Giant:CharacterMotor)"},
    {R"({"name": "Drawn", "components": [{"type": "VehicleController"},
        {"type": "Renderer", "fields": {"size": [2, 1, 0]}}]})",
     "the chassis takes the Renderer's size while size is zero: size[2] must be between 0.1 and "
     "30, not 0 (at Drawn:VehicleController)"},
    {R"({"name": "Twice", "components": [{"type": "VehicleController"},
        {"type": "VehicleController"}]})",
     "a second controller on this object, which has a VehicleController already; an object takes "
     "one VehicleController or CharacterMotor (at Twice:VehicleController)"},
    {R"({"name": "Both", "components": [{"type": "CharacterMotor"}, {"type": "Body"},
        {"type": "VehicleController"}]})",
     "a second controller on this object, which has a CharacterMotor already; an object takes "
     "one VehicleController or CharacterMotor (at Both:VehicleController)"},
    {R"({"name": "Ghost", "components": [{"type": "CharacterMotor"}]})",
     "CharacterMotor needs a Body on its own object (at Ghost:CharacterMotor)"},
    {R"({"name": "Short", "components": [{"type": "CharacterMotor",
        "fields": {"height": 0.5, "radius": 0.2}}, {"type": "Body"}]})",
     "height must be at least twice the 0.3 m kerbs a character steps onto, not 0.5 "
     "(at Short:CharacterMotor)"},
    {R"({"name": "Slow", "components": [{"type": "CharacterMotor",
        "fields": {"walkSpeed": 0}}, {"type": "Body"}]})",
     "walkSpeed must be between 0.1 and 30, not 0 (at Slow:CharacterMotor)"},
    {R"({"name": "Half", "components": [{"type": "VehicleController"}],
        "children": [{"name": "WheelFL"}, {"name": "WheelFR"}]})",
     "wheel children WheelRL, WheelRR are missing; a car takes all four or none "
     "(at Half:VehicleController)"},
    {R"({"name": "Held", "components": [{"type": "VehicleController"}, {"type": "Collider"}]})",
     "a Collider on an object that a VehicleController on Held moves; colliders are static "
     "geometry, the car or character is solid already (at Held:Collider)"},
    {R"({"name": "Cab", "components": [{"type": "VehicleController"}],
        "children": [{"name": "Roof", "components": [{"type": "Collider"}]}]})",
     "a Collider on an object that a VehicleController on Cab moves; colliders are static "
     "geometry, the car or character is solid already (at Cab/Roof:Collider)"},
};

// Runs the real check command on a scene file made from the given objects and returns its output
// line by line. The text goes inside the array brackets, so several objects are passed with commas
// between them. All the game's components are registered because the cases mix physics components
// with others such as Renderer.
std::vector<std::string> checked(const std::string& objects) {
  Registry registry;
  addAllComponents(registry);
  rodovia::test::SceneFolder folder;
  const std::string file = folder.write("Scene", R"({"objects": [)" + objects + "]}").string();
  std::ostringstream out;
  checkCommand({file}, registry, out);
  std::vector<std::string> lines;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) {
    // "FILE: /objects/0/components/0: message": the message only.
    const std::size_t pointer = line.find(": /objects/");
    // The find at pointer + 2 starts past the first colon and space, so it stops at the separator
    // after the JSON pointer, and the last + 2 drops that as well. Later colons stay in the
    // message, which the Drawn case needs for its "size is zero: size[2]". Lines without a
    // pointer, such as "1 problem", are kept whole.
    lines.push_back(pointer == std::string::npos ? line
                                                 : line.substr(line.find(": ", pointer + 2) + 2));
  }
  return lines;
}

TEST(PhysicsChecks, NameEachBadFieldAndWhereItIs) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.object);
    // ElementsAre fixes both the number and the order of the lines, so an extra complaint about
    // the same object fails the case too.
    EXPECT_THAT(checked(c.object), ElementsAre(c.problem, "1 problem"));
  }
}

// The valid side of the rules above: the car leaves its own size at zero and takes the Renderer's,
// has all four wheel children and one controller, and the walker has its Body. A passing scene
// must print nothing at all, not even a count of problems.
TEST(PhysicsChecks, AWellMadeCarCharacterAndGroundPass) {
  EXPECT_THAT(checked(R"({"name": "Ground", "components": [{"type": "Collider",
      "fields": {"shape": "plane"}}]},
    {"name": "Car", "position": [0, 0.8, 0], "components": [{"type": "VehicleController"},
      {"type": "Renderer", "fields": {"size": [1.7, 0.9, 4]}}, {"type": "Body"}],
      "children": [{"name": "WheelFL", "position": [0.8, -0.3, 1.3]},
        {"name": "WheelFR", "position": [-0.8, -0.3, 1.3]},
        {"name": "WheelRL", "position": [0.8, -0.3, -1.3]},
        {"name": "WheelRR", "position": [-0.8, -0.3, -1.3]}]},
    {"name": "Walker", "components": [{"type": "CharacterMotor"}, {"type": "Body"}]})"),
              ElementsAre());
}

}  // namespace
}  // namespace rodovia::physics::test
