// The way shown in the window: walking in City, the small map is drawn in the top-right
// corner, below the settings button, with the player's arrow in its middle, and the garage's
// sign reads over its door from a spot on the avenue; on the main menu, seen from the same
// spot, neither is drawn. The test looks from a camera of its own, placed first in scene order
// in a copy of City, and finds the sign's point with a projection of its own.

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "CityFile.h"
#include "Screens.h"

namespace rodovia::test {
namespace {

using nlohmann::json;

constexpr int kWidth = 1280, kHeight = 720;

// Where the garage's sign hangs in City: its signpost's place, its height above it.
glm::vec3 garageSign(const json& city) {
  const json* garage = child(city.at("objects"), "Garage");
  EXPECT_NE(garage, nullptr);
  const json* post = garage != nullptr ? child(garage->at("children"), "Signpost") : nullptr;
  EXPECT_NE(post, nullptr);
  if (post == nullptr) return {};
  const float height = post->at("components").at(0).at("fields").at("height").get<float>();
  return vec(garage->at("position")) + vec(post->at("position")) + glm::vec3(0, height, 0);
}

// The plates' teal and the arrow's yellow, as the UI draws them (ui/Wayfinding.h).
bool plate(const Screenshot::Rgb& c) {
  return std::abs(c.r - 14) <= 12 && std::abs(c.g - 92) <= 12 && std::abs(c.b - 112) <= 12;
}
bool arrow(const Screenshot::Rgb& c) {
  return c.r > 220 && c.g > 175 && c.g < 235 && c.b < 90;
}
bool dark(const Screenshot::Rgb& c) {
  return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b < 60.0;
}

template <class Test>
int pixels(const Screenshot& shot, const ScreenBox& box, Test test) {
  int n = 0;
  for (int y = std::max(box.y0, 0); y <= std::min(box.y1, shot.height - 1); ++y)
    for (int x = std::max(box.x0, 0); x <= std::min(box.x1, shot.width - 1); ++x)
      if (test(shot.at(x, y))) ++n;
  return n;
}

Screenshot shoot(const PlayFolder& folder, const std::string& steps, const std::string& name) {
  const auto script = folder.write(name + ".scn", "load City\nframe\n" + steps + "frame 3\n");
  const auto picture = folder.path(name + ".png");
  const PlayResult run = play(folder, {"--script", script.string(), "--screenshot",
                                       picture.string(), "--size", "1280x720", "--quality", "0"});
  EXPECT_EQ(run.status, 0) << run.err;
  auto shot = readScreenshot(picture);
  return shot ? *shot : Screenshot{};
}

TEST(WayfindingScreens,
     WalkingTheMapIsInItsCornerWithThePlayerAndTheGaragesSignReadsFromTheAvenue) {
  PlayFolder folder;
  json city = readCity();
  const glm::vec3 sign = garageSign(city);
  // On the avenue, west of the square, looking at the garage's door; the character, at the
  // square, is behind.
  const TestCamera camera{{-8.0f, 2.5f, -1.0f}, sign, kWidth, kHeight};
  const glm::vec3 euler = camera.eulerDegrees();
  city["objects"].insert(city["objects"].begin(),
                         json{{"name", "TestEye"},
                              {"position", {camera.eye.x, camera.eye.y, camera.eye.z}},
                              {"rotation", {euler.x, euler.y, euler.z}},
                              {"components", json::array({{{"type", "Camera"}}})}});
  folder.write("scenes/City.json", city.dump(1));
  const auto spot = camera.pixel(sign);
  ASSERT_TRUE(spot);

  const Screenshot walking = shoot(
      folder, "click MainMenu/Controls/ChooseCar1\nclick MainMenu/Controls/StartCar1\n", "walking");
  const Screenshot menu = shoot(folder, "", "menu");
  ASSERT_EQ(walking.width, kWidth);
  ASSERT_EQ(menu.width, kWidth);

  // The map: a round dark panel 180 pixels across, 16 in from the right and 84 down.
  const int cx = kWidth - 16 - 90, cy = 84 + 90;
  const ScreenBox middle{cx - 12, cy - 12, cx + 12, cy + 12};
  const ScreenBox panel = ScreenBox{cx - 90, cy - 90, cx + 90, cy + 90}.inner(0.6);
  EXPECT_GT(pixels(walking, middle, arrow), 40) << "the player's arrow in the map's middle";
  EXPECT_GT(pixels(walking, panel, dark), panel.area() / 2) << "the map's panel";
  EXPECT_EQ(pixels(menu, middle, arrow), 0) << "no map over the main menu";
  EXPECT_LT(pixels(menu, panel, dark), panel.area() / 4);

  // The garage's sign: a plate just above its point, the middle of the screen.
  const int x = static_cast<int>(spot->x), y = static_cast<int>(spot->y);
  const ScreenBox label{x - 50, y - 45, x + 50, y - 8};
  EXPECT_GT(pixels(walking, label, plate), label.area() / 4)
      << "the garage's plate over (" << x << ", " << y << ")";
  EXPECT_LT(pixels(menu, label, plate), 10) << "no signs over the main menu";
}

// Every Sign component taken out of a scene's objects.
void removeSigns(json& objects) {
  for (json& o : objects) {
    if (o.contains("components")) {
      json kept = json::array();
      for (const json& c : o["components"])
        if (c.at("type") != "Sign") kept.push_back(c);
      o["components"] = kept;
    }
    if (o.contains("children")) removeSigns(o["children"]);
  }
}

// Through the walking camera, as a player on the avenue sees it: by the garage's drive, the
// garage's plate is on the screen; City without its signs, seen the same, shows no plate.
TEST(WayfindingScreens, ThroughTheWalkingCameraThePlatesOfThePlacesShowFromTheAvenue) {
  const std::string steps =
      "click MainMenu/Controls/ChooseCar1\nclick MainMenu/Controls/StartCar1\nframe\n"
      "move Character -20 0 -1\nframe 5\n";
  // All but the map's corner, whose dots share the plates' colour.
  const ScreenBox screen{0, 0, kWidth - 16 - 180 - 8, kHeight - 1};
  PlayFolder folder;
  json city = readCity();
  folder.write("scenes/City.json", city.dump(1));
  const Screenshot with = shoot(folder, steps, "signs");
  removeSigns(city["objects"]);
  folder.write("scenes/City.json", city.dump(1));
  const Screenshot without = shoot(folder, steps, "bare");
  ASSERT_EQ(with.width, kWidth);
  ASSERT_EQ(without.width, kWidth);
  const int plates = pixels(with, screen, plate);
  EXPECT_GT(plates, 1500) << "a plate or more, each some 40 pixels high";
  EXPECT_LT(pixels(without, screen, plate), plates / 20);
}

}  // namespace
}  // namespace rodovia::test
