// The elevator in the window: in a copy of City whose cabin is painted red (and without the
// upper floor's landing, which would hide the cabin at the top from here), a camera of the
// test's own looks into the shaft from its open side. At rest the cabin's red fills the box
// where its walls stand on the ground floor and none of the box at the upper floor; after
// "Subir" and its four-second ride the two swap, and after "Descer" they swap back: the drawn
// cabin moves with its animation.

#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Screens.h"

namespace rodovia::test {
namespace {

using nlohmann::json;

constexpr int kWidth = 960, kHeight = 540;
// City's elevator, and how far its cabin rises.
const glm::vec3 kElevator{60, 0, -10};
constexpr float kRise = 6.0f;

// Takes the object called `name` out of the tree of `objects`, wherever it is.
void removeObject(json& objects, const std::string& name) {
  for (auto it = objects.begin(); it != objects.end();) {
    if (it->value("name", "") == name) {
      it = objects.erase(it);
      continue;
    }
    if (it->contains("children")) removeObject((*it)["children"], name);
    ++it;
  }
}

Screenshot shoot(const PlayFolder& folder, const std::string& steps, const std::string& name) {
  const auto script = folder.write(name + ".scn", "load City\nframe\n" + steps + "frame 3\n");
  const auto picture = folder.path(name + ".png");
  const PlayResult run =
      play(folder, {"--script", script.string(), "--screenshot", picture.string(), "--size",
                    std::to_string(kWidth) + "x" + std::to_string(kHeight), "--quality", "0",
                    "--hide-ui", "--unpaced"});
  EXPECT_EQ(run.status, 0) << run.err;
  auto shot = readScreenshot(picture);
  return shot ? *shot : Screenshot{};
}

TEST(ElevatorScreens, TheCabinIsDrawnWhereItsAnimationTakesIt) {
  PlayFolder folder;
  std::ifstream in(std::filesystem::path(RODOVIA_SOURCE_DIR) / "scenes" / "City.json");
  json city = json::parse(in);
  removeObject(city["objects"], "ElevatorLanding");
  for (const char* material : {"Cabin", "CabinFloor"})
    city["materials"][material]["color"] = {1, 0, 0, 1};
  // From the walk in front of the shaft's open side, half way up its ride.
  const TestCamera camera{kElevator + glm::vec3(11, kRise / 2 + 1.3f, 0),
                          kElevator + glm::vec3(0, kRise / 2 + 1.3f, 0), kWidth, kHeight};
  city["objects"].insert(city["objects"].begin(), json::parse(camera.sceneObject()));
  folder.write("scenes/City.json", city.dump(1));

  // The cabin's back wall, 2.6 m tall and 2.8 m wide, at each floor; the middle of each box,
  // clear of the cabin's floor and ceiling.
  const glm::vec3 wall{0.1f, 2.6f, 2.8f};
  const glm::vec3 back = kElevator + glm::vec3(-1.36f, 1.3f, 0);
  const ScreenBox ground = camera.boxOnScreen(back, wall).inner(0.6);
  const ScreenBox upper = camera.boxOnScreen(back + glm::vec3(0, kRise, 0), wall).inner(0.6);
  ASSERT_GT(ground.area(), 400);
  ASSERT_GT(upper.area(), 400);

  const std::string up = "call Elevator/Cabin:Elevador.OpenElevador\nframe 260\n";
  const Screenshot rest = shoot(folder, "", "rest");
  const Screenshot top = shoot(folder, up, "top");
  const Screenshot back_down =
      shoot(folder, up + "call Elevator/Cabin:Elevador.CloseElevador\nframe 260\n", "down");
  struct Shot {
    const char* name;
    const Screenshot& shot;
    bool atTop;
  };
  for (const Shot& s : {Shot{"at rest", rest, false}, Shot{"after Subir", top, true},
                        Shot{"after Descer", back_down, false}}) {
    SCOPED_TRACE(s.name);
    ASSERT_EQ(s.shot.width, kWidth);
    const int low = redPixels(s.shot, ground), high = redPixels(s.shot, upper);
    EXPECT_GT(s.atTop ? high : low, (s.atTop ? upper : ground).area() * 8 / 10);
    EXPECT_LT(s.atTop ? low : high, (s.atTop ? ground : upper).area() / 10);
  }
}

}  // namespace
}  // namespace rodovia::test
