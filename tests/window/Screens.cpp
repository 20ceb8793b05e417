#include "Screens.h"

#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "support/ScopedVariable.h"

namespace rodovia::test {
namespace {

// No screen: SDL draws through EGL into memory. With AddressSanitizer, the software OpenGL driver
// is loaded first and so never unloaded: unloaded at exit, it would leave the allocations it
// still holds to be reported as leaks of a module no longer there. No speakers either: SDL's
// dummy sound driver, unless the test names another.
const char* soundDriver() {
  const char* named = std::getenv("SDL_AUDIODRIVER");
  return named != nullptr ? named : "dummy";
}

struct NoScreen {
  ScopedVariable video{"SDL_VIDEODRIVER", "offscreen"};
  ScopedVariable sound{"SDL_AUDIODRIVER", soundDriver()};
  ScopedVariable preload{"LD_PRELOAD", *RODOVIA_PRELOAD != '\0' ? RODOVIA_PRELOAD : nullptr};
};

// The test's own folders, and its scenes unless the arguments name another folder of them.
std::vector<std::string> withFolders(const PlayFolder& folder, std::vector<std::string> args,
                                     DataFolder data) {
  std::vector<std::string> all{"play", "--cache-dir", folder.cache().string()};
  if (data == DataFolder::Test) {
    all.push_back("--data-dir");
    all.push_back(folder.data().string());
  }
  if (std::find(args.begin(), args.end(), "--scenes") == args.end()) {
    all.push_back("--scenes");
    all.push_back(folder.scenes().string());
  }
  all.insert(all.end(), args.begin(), args.end());
  return all;
}

}  // namespace

PlayFolder::PlayFolder(Assets assets) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  root_ = std::filesystem::path(::testing::TempDir()) /
          (std::string("rodovia-window-") + info->test_suite_name() + "-" + info->name() + "-" +
           std::to_string(::getpid()));
  std::filesystem::remove_all(root_);
  std::filesystem::create_directories(scenes());
  std::filesystem::create_directories(data());
  std::filesystem::create_directories(cache());
  if (assets == Assets::Own)
    std::filesystem::create_directories(root_ / "assets");
  else
    std::filesystem::create_directory_symlink(std::filesystem::path(RODOVIA_SOURCE_DIR) / "assets",
                                              root_ / "assets");
}

PlayFolder::~PlayFolder() {
  std::error_code ec;
  std::filesystem::remove_all(root_, ec);
}

std::filesystem::path PlayFolder::write(const std::string& name, std::string_view text) const {
  const std::filesystem::path file = root_ / name;
  std::ofstream out(file, std::ios::binary);
  out << text;
  if (!out) ADD_FAILURE() << "cannot write " << file;
  return file;
}

// The tests run in the project's folder (ctest sees to it), where the game finds config/ and a
// script's paths, as scripts/run plays it.
std::unique_ptr<ChildProcess> startPlay(const PlayFolder& folder, std::vector<std::string> args,
                                        DataFolder data) {
  const NoScreen noScreen;
  auto child =
      std::make_unique<ChildProcess>(RODOVIA_BINARY, withFolders(folder, std::move(args), data));
  EXPECT_TRUE(child->started());
  return child;
}

PlayResult play(const PlayFolder& folder, std::vector<std::string> args, DataFolder data) {
  const auto child = startPlay(folder, std::move(args), data);
  PlayResult result;
  result.out = child->restOfOutput();
  result.err = child->errors();
  result.status = child->wait();
  return result;
}

Screenshot::Rgb Screenshot::at(int x, int y) const {
  const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

double Screenshot::luminanceAround(int x, int y, int radius) const {
  double sum = 0.0;
  int count = 0;
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx) {
      const int px = x + dx, py = y + dy;
      if (px < 0 || py < 0 || px >= width || py >= height) continue;
      const Rgb c = at(px, py);
      sum += 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
      ++count;
    }
  return count > 0 ? sum / count : 0.0;
}

std::optional<Screenshot> readScreenshot(const std::filesystem::path& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, file.c_str()) == 0) {
    ADD_FAILURE() << "cannot read " << file << ": " << image.message;
    return std::nullopt;
  }
  image.format = PNG_FORMAT_RGBA;
  Screenshot shot;
  shot.width = static_cast<int>(image.width);
  shot.height = static_cast<int>(image.height);
  shot.rgba.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, shot.rgba.data(), 0, nullptr) == 0) {
    ADD_FAILURE() << "cannot read " << file << ": " << image.message;
    png_image_free(&image);
    return std::nullopt;
  }
  return shot;
}

ScreenBox ScreenBox::inner(double keep) const {
  const double cx = (x0 + x1) / 2.0, cy = (y0 + y1) / 2.0;
  const double hw = (x1 - x0) / 2.0 * keep, hh = (y1 - y0) / 2.0 * keep;
  return {static_cast<int>(std::lround(cx - hw)), static_cast<int>(std::lround(cy - hh)),
          static_cast<int>(std::lround(cx + hw)), static_cast<int>(std::lround(cy + hh))};
}

glm::mat4 TestCamera::worldToClip() const {
  const glm::mat4 view = glm::lookAt(eye, target, glm::vec3(0.0f, 1.0f, 0.0f));
  const glm::mat4 projection = glm::perspective(
      glm::radians(60.0f), static_cast<float>(width) / static_cast<float>(height), 0.1f, 1000.0f);
  return projection * view;
}

glm::vec3 TestCamera::eulerDegrees() const {
  const glm::vec3 d = glm::normalize(target - eye);
  return {glm::degrees(-std::asin(d.y)), glm::degrees(std::atan2(d.x, d.z)), 0.0f};
}

std::string TestCamera::sceneObject() const {
  const glm::vec3 e = eulerDegrees();
  return R"({"name": "Eye", "position": [)" + std::to_string(eye.x) + ", " + std::to_string(eye.y) +
         ", " + std::to_string(eye.z) + R"(], "rotation": [)" + std::to_string(e.x) + ", " +
         std::to_string(e.y) + R"(, 0], "components": [{"type": "Camera"}]})";
}

std::optional<glm::vec2> TestCamera::pixel(glm::vec3 world) const {
  const glm::vec4 clip = worldToClip() * glm::vec4(world, 1.0f);
  if (clip.w <= 0.0f) return std::nullopt;
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  return glm::vec2((ndc.x * 0.5f + 0.5f) * width, (0.5f - ndc.y * 0.5f) * height);
}

ScreenBox TestCamera::boxOnScreen(glm::vec3 centre, glm::vec3 size) const {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 sign((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                         (corner & 4) ? 0.5f : -0.5f);
    const auto p = pixel(centre + sign * size);
    if (!p) return {};
    x0 = std::min(x0, p->x);
    y0 = std::min(y0, p->y);
    x1 = std::max(x1, p->x);
    y1 = std::max(y1, p->y);
  }
  return {std::max(0, static_cast<int>(std::floor(x0))),
          std::max(0, static_cast<int>(std::floor(y0))),
          std::min(width - 1, static_cast<int>(std::ceil(x1))),
          std::min(height - 1, static_cast<int>(std::ceil(y1)))};
}

namespace {

template <class Test>
int count(const Screenshot& shot, const ScreenBox& box, Test test) {
  int n = 0;
  for (int y = box.y0; y <= box.y1; ++y)
    for (int x = box.x0; x <= box.x1; ++x)
      if (test(shot.at(x, y))) ++n;
  return n;
}

}  // namespace

int redPixels(const Screenshot& shot, const ScreenBox& box) {
  return count(shot, box,
               [](Screenshot::Rgb c) { return c.r >= 40 && c.r > 2 * c.g && c.r > 2 * c.b; });
}

int bluePixels(const Screenshot& shot, const ScreenBox& box) {
  return count(shot, box,
               [](Screenshot::Rgb c) { return c.b >= 40 && c.b > 2 * c.r && c.b > c.g * 1.3; });
}

bool clearlyDiffer(Screenshot::Rgb p, Screenshot::Rgb q) {
  return std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) > 24;
}

int differingPixels(const Screenshot& a, const Screenshot& b, const ScreenBox& box) {
  int n = 0;
  for (int y = std::max(box.y0, 0); y <= std::min({box.y1, a.height - 1, b.height - 1}); ++y)
    for (int x = std::max(box.x0, 0); x <= std::min({box.x1, a.width - 1, b.width - 1}); ++x)
      if (clearlyDiffer(a.at(x, y), b.at(x, y))) ++n;
  return n;
}

}  // namespace rodovia::test
