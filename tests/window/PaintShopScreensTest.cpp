// City's paint shop in the window: the frame shows a world, not a blank screen; the show car
// painted red at the shop is red where its box lands on the screen, and painted blue after it,
// not red at all there; a skin downloaded onto it shows its stripes there as soon as it is in,
// and a second skin replaces them. The
// test looks from a camera of its own, placed first in scene order in a copy of City, and finds the
// car's box with a projection of its own.

#include <set>
#include <string>
#include <utility>

#include <png.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "CityFile.h"
#include "Screens.h"

namespace rodovia::test {
namespace {

using nlohmann::json;

constexpr int kWidth = 640, kHeight = 360;

struct ShowCar {
  glm::vec3 centre;
  glm::vec3 size;
};

// Where City puts the paint shop's show car, and the size of its box.
ShowCar showCar(const json& city) {
  const json* shop = child(city.at("objects"), "PaintShop");
  EXPECT_NE(shop, nullptr);
  const json* car = shop != nullptr ? child(shop->at("children"), "ShowCar") : nullptr;
  EXPECT_NE(car, nullptr);
  if (car == nullptr) return {};
  ShowCar found{vec(shop->at("position")) + vec(car->at("position")), glm::vec3(1.0f)};
  for (const json& c : car->at("components"))
    if (c.at("type") == "Renderer") found.size = vec(c.at("fields").at("size"));
  return found;
}

// City, seen from a test camera in front of the show car, first of all cameras in scene order.
TestCamera placeCamera(const PlayFolder& folder, const ShowCar& car) {
  json city = readCity();
  const TestCamera camera{car.centre + glm::vec3(0.0f, 1.6f, -6.5f), car.centre, kWidth, kHeight};
  const glm::vec3 euler = camera.eulerDegrees();
  json eye = {{"name", "TestEye"},
              {"position", {camera.eye.x, camera.eye.y, camera.eye.z}},
              {"rotation", {euler.x, euler.y, euler.z}},
              {"components", json::array({{{"type", "Camera"}}})}};
  city["objects"].insert(city["objects"].begin(), eye);
  folder.write("scenes/City.json", city.dump(1));
  return camera;
}

// The player starts with a car and walks into the paint shop, whose buttons show only there;
// then `steps`, and the paint they leave is checked before the picture is taken.
Screenshot shoot(const PlayFolder& folder, const std::string& steps, const std::string& paint,
                 const std::string& name) {
  const auto script =
      folder.write(name + ".scn",
                   "load City\nframe\nclick MainMenu/Controls/ChooseCar1\n"
                   "click MainMenu/Controls/StartCar1\nmove Character -48 0 -22\nframe 2\n" +
                       steps + "frame 2\nexpect color PaintShop/ShowCar " + paint + "\n");
  const auto picture = folder.path(name + ".png");
  const PlayResult run =
      play(folder, {"--script", script.string(), "--screenshot", picture.string(), "--size",
                    "640x360", "--hide-ui", "--quality", "3"});
  EXPECT_EQ(run.status, 0) << run.err;
  auto shot = readScreenshot(picture);
  return shot ? *shot : Screenshot{};
}

TEST(PaintShopScreens, TheShowCarIsRedWherePaintedRedAndNotRedOncePaintedBlue) {
  PlayFolder folder;
  const json city = readCity();
  const ShowCar car = showCar(city);
  const TestCamera camera = placeCamera(folder, car);
  const ScreenBox box = camera.boxOnScreen(car.centre, car.size);
  ASSERT_GT(box.area(), kWidth * kHeight / 20) << "the car fills a good part of the view";
  const ScreenBox middle = box.inner(0.6);

  const Screenshot red = shoot(folder, "click PaintShop/Colors/Red\n", "0.8 0.1 0.1 1", "red");
  ASSERT_EQ(red.width, kWidth);
  ASSERT_EQ(red.height, kHeight);
  // Not blank: many colours, and far from all of them the sky's or any single one's.
  std::set<std::uint32_t> colours;
  for (std::size_t i = 0; i < red.rgba.size(); i += 4)
    colours.insert(red.rgba[i] << 16 | red.rgba[i + 1] << 8 | red.rgba[i + 2]);
  EXPECT_GT(colours.size(), 50u);
  EXPECT_GT(redPixels(red, middle), middle.area() * 6 / 10)
      << "the car's middle, at (" << middle.x0 << ", " << middle.y0 << ") to (" << middle.x1 << ", "
      << middle.y1 << "), is red";
  // Above the cars (the shop's far wall, its door, the sky), nothing is red.
  const ScreenBox above{0, 0, kWidth - 1, std::max(0, box.y0 - 12)};
  EXPECT_EQ(redPixels(red, above), 0);

  const Screenshot blue =
      shoot(folder, "click PaintShop/Colors/Red\nframe\nclick PaintShop/Colors/Blue\n",
            "0.1 0.3 0.8 1", "blue");
  ASSERT_EQ(blue.width, kWidth);
  EXPECT_EQ(redPixels(blue, box), 0) << "no red left anywhere on the car";
  EXPECT_GT(bluePixels(blue, middle), middle.area() * 6 / 10);
}

// A plain green picture of 32 x 32 pixels, for a second skin.
void writeGreenPicture(const std::filesystem::path& file) {
  std::vector<std::uint8_t> rgba(32 * 32 * 4);
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = 20;
    rgba[i + 1] = 200;
    rgba[i + 2] = 30;
    rgba[i + 3] = 255;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = 32;
  image.height = 32;
  image.format = PNG_FORMAT_RGBA;
  ASSERT_NE(png_image_write_to_file(&image, file.c_str(), 0, rgba.data(), 0, nullptr), 0);
}

// Pixels of `box` in the skin's two colours, red and yellow, however dimly lit.
std::pair<int, int> skinPixels(const Screenshot& shot, const ScreenBox& box) {
  int red = 0, yellow = 0;
  for (int y = box.y0; y <= box.y1; ++y)
    for (int x = box.x0; x <= box.x1; ++x) {
      const Screenshot::Rgb c = shot.at(x, y);
      if (c.r >= 40 && c.r > 2 * c.g && c.r > 2 * c.b) ++red;
      if (c.r >= 40 && c.g >= 30 && c.g * 2 > c.r && c.b * 3 < c.g) ++yellow;
    }
  return {red, yellow};
}

TEST(PaintShopScreens, ASkinShowsOnTheShowCarTheMomentItArrives) {
  PlayFolder folder;
  const ShowCar car = showCar(readCity());
  const TestCamera camera = placeCamera(folder, car);
  const ScreenBox middle = camera.boxOnScreen(car.centre, car.size).inner(0.6);
  // Before: the car in its grey paint shows neither colour of the skin.
  const Screenshot plain = shoot(folder, "", "0.9 0.9 0.9 1", "plain");
  const auto [plainRed, plainYellow] = skinPixels(plain, middle);
  EXPECT_EQ(plainRed + plainYellow, 0);
  // The skin, red squares and yellow stripes on white, downloaded from a folder served on this
  // machine.
  const Screenshot skinned =
      shoot(folder,
            "network lan\nserve assets/skins 38433\n"
            "type PaintShop/Controls/SkinField \"http://127.0.0.1:38433/skin.png\"\n"
            "click PaintShop/Controls/SkinButton\nsettle\nexpect texture PaintShop/ShowCar 64x64\n",
            "0.9 0.9 0.9 1", "skinned");
  const auto [red, yellow] = skinPixels(skinned, middle);
  EXPECT_GT(red, middle.area() / 8) << "red squares";
  EXPECT_GT(yellow, middle.area() / 8) << "yellow stripes";

  // A second skin, plain green, takes the first one's place: no stripe is left.
  std::filesystem::create_directories(folder.path("green"));
  writeGreenPicture(folder.path("green/green.png"));
  const Screenshot reskinned =
      shoot(folder,
            "network lan\nserve assets/skins 38433\n"
            "type PaintShop/Controls/SkinField \"http://127.0.0.1:38433/skin.png\"\n"
            "click PaintShop/Controls/SkinButton\nsettle\nframe 2\nserve " +
                folder.path("green").string() +
                " 38434\n"
                "type PaintShop/Controls/SkinField \"http://127.0.0.1:38434/green.png\"\n"
                "click PaintShop/Controls/SkinButton\nsettle\n",
            "0.9 0.9 0.9 1", "reskinned");
  const auto [leftRed, leftYellow] = skinPixels(reskinned, middle);
  EXPECT_EQ(leftRed + leftYellow, 0);
  int green = 0;
  for (int y = middle.y0; y <= middle.y1; ++y)
    for (int x = middle.x0; x <= middle.x1; ++x) {
      const Screenshot::Rgb c = reskinned.at(x, y);
      if (c.g >= 30 && c.g > 2 * c.r && c.g > 2 * c.b) ++green;
    }
  EXPECT_GT(green, middle.area() * 6 / 10);
}

}  // namespace
}  // namespace rodovia::test
