// The quality levels' anti-aliasing, texture quality and draw distance in the window: edges are
// blended over neighbouring pixels on a level with MSAA and are hard steps without; a fine
// checker texture stays sharp at full texture quality, blurs at half and greys over at a
// quarter; each level looks unlike the next, with shadows and without.

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/trigonometric.hpp>

#include "Screens.h"

namespace rodovia::test {
namespace {

constexpr int kWidth = 640, kHeight = 360;

double luminance(const Screenshot& shot, int x, int y) {
  const Screenshot::Rgb c = shot.at(x, y);
  return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
}

// Pixels between their two neighbours across or down by a clear step on each side: the blended
// pixels of an edge drawn with anti-aliasing. A hard edge is one step and has none.
int rampPixels(const Screenshot& shot, const ScreenBox& box) {
  int n = 0;
  for (int y = std::max(box.y0, 1); y <= std::min(box.y1, shot.height - 2); ++y)
    for (int x = std::max(box.x0, 1); x <= std::min(box.x1, shot.width - 2); ++x) {
      const double here = luminance(shot, x, y);
      for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
        const double before = luminance(shot, x - dx, y - dy);
        const double after = luminance(shot, x + dx, y + dy);
        if ((before + 6 < here && here + 6 < after) || (before > here + 6 && here > after + 6)) {
          ++n;
          break;
        }
      }
    }
  return n;
}

std::string lot(const TestCamera& camera, const std::string& extra, bool shadows = false) {
  return R"({"scene": "Lot",
  "materials": {"Ground": {"color": [0.3, 0.3, 0.3, 1]}, "Paint": {"color": [0.95, 0.95, 0.95, 1]},
                "Checker": {"texture": "checker.png"}},
  "objects": [
    )" + camera.sceneObject() +
         R"(,
    {"name": "Sun", "rotation": [30, 20, 0], "components": [
        {"type": "Light", "fields": {"shadows": )" +
         std::string(shadows ? "true" : "false") + R"(}}]})" + extra + "]}";
}

PlayResult shoot(const PlayFolder& folder, const std::string& quality,
                 const std::filesystem::path& picture) {
  return play(folder, {"--scene", "Lot", "--frames", "3", "--quality", quality, "--screenshot",
                       picture.string(), "--size", "640x360"});
}

TEST(QualityScreens, EdgesAreBlendedOnLevelsWithAntiAliasingAndHardWithout) {
  struct Case {
    const char* level;
    bool blended;
  };
  const TestCamera camera{{0.0f, 3.0f, -7.0f}, {0.0f, 0.6f, 0.0f}, kWidth, kHeight};
  const ScreenBox car = camera.boxOnScreen({0.0f, 0.6f, 0.0f}, {1.8f, 1.2f, 4.2f});
  const ScreenBox around{car.x0 - 8, car.y0 - 8, car.x1 + 8, car.y1 + 8};
  // A car turned a little, so that its edges cross the pixels at a slant.
  const std::string objects = R"(,
    {"name": "Ground", "position": [0, -0.1, 0], "components": [
        {"type": "Renderer", "fields": {"size": [40, 0.2, 40], "material": "Ground"}}]},
    {"name": "Car", "position": [0, 0.6, 0], "rotation": [0, 17, 0], "components": [
        {"type": "Renderer", "fields": {"size": [1.8, 1.2, 4.2], "material": "Paint"}}]})";
  for (const Case& c : {Case{"0", false}, Case{"2", false}, Case{"3", true}, Case{"5", true}}) {
    SCOPED_TRACE(std::string("level ") + c.level);
    PlayFolder folder;
    folder.write("scenes/Lot.json", lot(camera, objects));
    const auto picture = folder.path("edges.png");
    const PlayResult run = shoot(folder, c.level, picture);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto shot = readScreenshot(picture);
    ASSERT_TRUE(shot);
    const int ramps = rampPixels(*shot, around);
    if (c.blended)
      EXPECT_GT(ramps, 40) << ramps << " blended pixels";
    else
      EXPECT_LT(ramps, 8) << ramps << " blended pixels";
  }
}

// A checker of 2 x 2 texel squares, black and white, 64 texels across.
void writeChecker(const std::filesystem::path& file) {
  std::vector<std::uint8_t> rgba(64 * 64 * 4);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const std::uint8_t v = ((x / 2 + y / 2) % 2) != 0 ? 255 : 0;
      std::uint8_t* p = rgba.data() + (y * 64 + x) * 4;
      p[0] = p[1] = p[2] = v;
      p[3] = 255;
    }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = 64;
  image.height = 64;
  image.format = PNG_FORMAT_RGBA;
  ASSERT_NE(png_image_write_to_file(&image, file.c_str(), 0, rgba.data(), 0, nullptr), 0);
}

double contrast(const Screenshot& shot, const ScreenBox& box) {
  double sum = 0.0, squares = 0.0;
  int n = 0;
  for (int y = box.y0; y <= box.y1; ++y)
    for (int x = box.x0; x <= box.x1; ++x) {
      const double l = luminance(shot, x, y);
      sum += l;
      squares += l * l;
      ++n;
    }
  const double mean = sum / n;
  return std::sqrt(std::max(0.0, squares / n - mean * mean));
}

TEST(QualityScreens, TextureQualityIsAMipBias) {
  // A board facing the camera 5 m ahead, about as many pixels across as its texture has texels.
  const TestCamera camera{{0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 0.0f}, kWidth, kHeight};
  const std::string board = R"(,
    {"name": "Board", "rotation": [-90, 0, 0], "components": [
        {"type": "Renderer", "fields": {"mesh": "plane", "size": [1, 1, 1],
                                        "material": "Checker"}}]})";
  const ScreenBox face = camera.boxOnScreen({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}).inner(0.7);
  ASSERT_GT(face.area(), 30 * 30);
  double sharp = 0.0;
  for (const auto& [level, name] :
       {std::pair{"5", "full"}, std::pair{"1", "half"}, std::pair{"0", "quarter"}}) {
    SCOPED_TRACE(name);
    PlayFolder folder(PlayFolder::Assets::Own);
    writeChecker(folder.path("assets/checker.png"));
    folder.write("scenes/Lot.json", lot(camera, board));
    const auto picture = folder.path("board.png");
    const PlayResult run = shoot(folder, level, picture);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto shot = readScreenshot(picture);
    ASSERT_TRUE(shot);
    const double c = contrast(*shot, face);
    if (std::string(name) == "full") {
      sharp = c;
      EXPECT_GT(c, 60.0) << "the squares stand out";
    } else if (std::string(name) == "half") {
      EXPECT_LT(c, sharp * 0.8) << "blurred: " << c << " against " << sharp;
      EXPECT_GT(c, sharp * 0.2) << "but the squares still show: " << c;
    } else {
      EXPECT_LT(c, sharp * 0.15) << "greyed over: " << c << " against " << sharp;
    }
  }
}

// The lot a level is seen on: a dark car and a lamp post on a pale ground and, far off across
// it, a tower just beyond each level's draw distance but the highest, each at its own bearing.
std::string sunnyLot(const TestCamera& camera, bool shadows) {
  std::string objects = R"(,
    {"name": "Ground", "position": [0, -0.1, 0], "components": [
        {"type": "Renderer", "fields": {"size": [40, 0.2, 40], "material": "Paint"}}]},
    {"name": "Car", "position": [0, 0.6, 0], "rotation": [0, 17, 0], "components": [
        {"type": "Renderer", "fields": {"size": [1.8, 1.2, 4.2], "material": "Ground"}}]},
    {"name": "Post", "position": [3, 2, 1], "components": [
        {"type": "Renderer", "fields": {"size": [0.15, 4, 0.15], "material": "Ground"}}]})";
  const float towers[][2] = {{105, -30}, {170, -15}, {250, 0}, {350, 15}, {470, 30}};
  for (const auto& [distance, bearing] : towers) {
    const float x = distance * std::sin(glm::radians(bearing));
    const float z = -distance * std::cos(glm::radians(bearing));
    const float width = distance * 0.1f, height = distance * 0.12f;
    objects += R"(,
    {"name": "Tower", "position": [)" +
               std::to_string(x) + ", " + std::to_string(height / 2) + ", " + std::to_string(z) +
               R"(], "components": [
        {"type": "Renderer", "fields": {"size": [)" +
               std::to_string(width) + ", " + std::to_string(height) + ", " +
               std::to_string(width) + R"(], "material": "Ground"}}]})";
  }
  return lot(camera, objects, shadows);
}

TEST(QualityScreens, EachLevelLooksUnlikeTheNextWithShadowsOnAndOff) {
  struct Case {
    const char* name;
    bool shadows;
    TestCamera camera;
    std::vector<const char*> levels;   // each compared with the one after it
    std::vector<int> fewestDiffering;  // pixels, for each of those pairs
  };
  const Case cases[] = {
      // The settings menu's levels (low 0, medium 1, high 4) seen from the side the sun's
      // light travels to, where the shadows fall: low has none and medium hard ones; high's
      // are finer and soft, its edges blended.
      {"shadows on, the menu's levels",
       true,
       {{2.0f, 6.0f, 9.0f}, {0.0f, 0.5f, 0.0f}, kWidth, kHeight},
       {"0", "1", "4"},
       {2000, 300}},
      // With no shadows, each level still sees farther than the one below it: the towers
      // beyond a level's draw distance show, hazy, only from the next one up.
      {"shadows off, every level",
       false,
       {{0.0f, 1.7f, 10.0f}, {0.0f, 4.0f, -100.0f}, kWidth, kHeight},
       {"0", "1", "2", "3", "4", "5"},
       {300, 300, 300, 300, 300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Screenshot> shots;
    for (const char* level : c.levels) {
      SCOPED_TRACE(std::string("level ") + level);
      PlayFolder folder;
      folder.write("scenes/Lot.json", sunnyLot(c.camera, c.shadows));
      const auto picture = folder.path("lot.png");
      const PlayResult run = shoot(folder, level, picture);
      ASSERT_EQ(run.status, 0) << run.err;
      auto shot = readScreenshot(picture);
      ASSERT_TRUE(shot);
      shots.push_back(std::move(*shot));
    }
    const ScreenBox whole{0, 0, kWidth - 1, kHeight - 1};
    for (std::size_t k = 0; k + 1 < shots.size(); ++k) {
      const int differing = differingPixels(shots[k], shots[k + 1], whole);
      EXPECT_GT(differing, c.fewestDiffering[k]) << differing << " pixels differ between levels "
                                                 << c.levels[k] << " and " << c.levels[k + 1];
    }
  }
}

// Pixels of `box` clearly green: the fill of a button marked as the choice in use.
int greenPixels(const Screenshot& shot, const ScreenBox& box) {
  int n = 0;
  for (int y = box.y0; y <= box.y1; ++y)
    for (int x = box.x0; x <= box.x1; ++x) {
      const Screenshot::Rgb c = shot.at(x, y);
      if (c.g > c.r + 40 && c.g > c.b + 40) ++n;
    }
  return n;
}

TEST(QualityScreens, TheSettingsButtonOfTheLevelInUseIsDrawnMarked) {
  // The three quality buttons in a row of the 1280 x 720 reference screen, shown at half size.
  const std::string menu = R"({"scene": "Lot", "objects": [
    {"name": "Sun", "components": [{"type": "Light"}]},
    {"name": "Shade", "active": false, "components": [{"type": "Light"}]},
    {"name": "Low", "components": [{"type": "UiButton", "fields": {"rect": [100, 300, 300, 80]}}]},
    {"name": "Medium", "components": [{"type": "UiButton", "fields": {"rect": [500, 300, 300, 80]}}]},
    {"name": "High", "components": [{"type": "UiButton", "fields": {"rect": [900, 300, 300, 80]}}]},
    {"name": "Settings", "components": [{"type": "Graficos", "fields": {
        "DirectionalSombra": "Sun", "DirectionalSemSombra": "Shade",
        "BotaoBaixo": "Low", "BotaoMedio": "Medium", "BotaoAlto": "High"}}]}]})";
  const ScreenBox buttons[3] = {{50, 150, 199, 189}, {250, 150, 399, 189}, {450, 150, 599, 189}};
  struct Case {
    const char* level;
    int marked;  // which button, -1 for none (a level no button chooses)
  };
  for (const Case& c : {Case{"0", 0}, Case{"1", 1}, Case{"4", 2}, Case{"2", -1}}) {
    SCOPED_TRACE(std::string("level ") + c.level);
    PlayFolder folder;
    folder.write("scenes/Lot.json", menu);
    const auto picture = folder.path("menu.png");
    const PlayResult run = shoot(folder, c.level, picture);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto shot = readScreenshot(picture);
    ASSERT_TRUE(shot);
    for (int b = 0; b < 3; ++b) {
      const int green = greenPixels(*shot, buttons[b]);
      if (b == c.marked)
        EXPECT_GT(green, buttons[b].area() / 2) << "button " << b << " is marked";
      else
        EXPECT_EQ(green, 0) << "button " << b << " is not";
    }
  }
}

}  // namespace
}  // namespace rodovia::test
