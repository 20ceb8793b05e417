// The quality levels' anti-aliasing and texture quality in the window: edges are blended over
// neighbouring pixels on a level with MSAA and are hard steps without; a fine checker texture
// stays sharp at full texture quality, blurs at half and greys over at a quarter.

#include <png.h>

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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

std::string lot(const TestCamera& camera, const std::string& extra) {
  return R"({"scene": "Lot",
  "materials": {"Ground": {"color": [0.3, 0.3, 0.3, 1]}, "Paint": {"color": [0.95, 0.95, 0.95, 1]},
                "Checker": {"texture": "checker.png"}},
  "objects": [
    )" + camera.sceneObject() +
         R"(,
    {"name": "Sun", "rotation": [30, 20, 0], "components": [
        {"type": "Light", "fields": {"shadows": false}}]})" +
         extra + "]}";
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

}  // namespace
}  // namespace rodovia::test
