// --watch in the window: while a free play runs, the scene's file is saved with a moved button,
// a new one and a box moved across the view, and the window shows the new scene; saved again
// with a broken binding, the window plays on with the scene it had and tells the problem (file,
// pointer, message) over the game and in the log; deleted, it says so and changes nothing.

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Screens.h"

namespace rodovia::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr int kWidth = 640, kHeight = 360;

const TestCamera kCamera{{0.0f, 6.0f, -12.0f}, {0.0f, 0.0f, 0.0f}, kWidth, kHeight};
constexpr float kBoxLeft = 3.0f, kBoxRight = -3.0f;  // +X is the view's left, facing +Z

struct Lot {
  float boxX = kBoxLeft;
  const char* goRect = "[20, 20, 200, 60]";
  bool back = false;        // a second button
  const char* backTo = "";  // its binding
};

std::string lot(const Lot& l) {
  const glm::vec3 e = kCamera.eulerDegrees();
  std::string text = R"({"scene": "Lot",
  "materials": {"Red": {"color": [1, 0, 0, 1]}},
  "objects": [
    {"name": "Eye", "position": [0, 6, -12], "rotation": [)" +
                     std::to_string(e.x) + ", " + std::to_string(e.y) +
                     R"(, 0], "components": [{"type": "Camera"}]},
    {"name": "Box", "position": [)" +
                     std::to_string(l.boxX) + R"(, 0.5, 0], "components": [
        {"type": "Renderer", "fields": {"material": "Red"}}]},
    {"name": "Go", "components": [{"type": "UiButton", "fields": {"label": "Ir", "rect": )" +
                     l.goRect + "}}]}";
  if (l.back)
    text += R"(,
    {"name": "Back", "components": [{"type": "UiButton", "fields": {"rect": [20, 20, 100, 40],
        "anchor": "top-right"}, "onClick": [)" +
            std::string(l.backTo) + "]}]}";
  return text + "]}";
}

std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Waits, within a generous bound, until `ready` holds; whether it did.
bool waitFor(const std::function<bool()>& ready) {
  for (int wait = 0; wait < 600; ++wait) {
    if (ready()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return ready();
}

nlohmann::json rects(const fs::path& file) {
  return nlohmann::json::parse(readAll(file), nullptr, false);
}

// Red pixels where the box stands when it is at `x`.
int redAt(const Screenshot& shot, float x) {
  return redPixels(shot, kCamera.boxOnScreen({x, 0.5f, 0.0f}, glm::vec3(1.0f)).inner(0.6));
}

TEST(ReloadWindow, TheWindowTakesASavedSceneAndTellsOneThatIsBrokenOrDeletedAndPlaysOn) {
  PlayFolder folder;
  const fs::path scene = folder.write("scenes/Lot.json", lot({}));
  const fs::path rectsFile = folder.path("rects.json");
  const fs::path log = folder.path("play.log");
  const fs::path picture = folder.path("last.png");
  auto child = startPlay(
      folder, {"--scene", "Lot", "--watch", "--ui-rects", rectsFile.string(), "--log", log.string(),
               "--screenshot", picture.string(), "--size", "640x360", "--quality", "0"});
  ASSERT_TRUE(waitFor([&] { return fs::exists(rectsFile); })) << child->errors();
  const nlohmann::json before = rects(rectsFile);
  ASSERT_TRUE(before.contains("Go")) << before.dump();
  EXPECT_FALSE(before.contains("Back"));

  // Saved as editors save: written aside and renamed over the file.
  const Lot moved{kBoxRight, "[20, 100, 300, 60]", true, "\"Go:setActive(false)\""};
  folder.write("scenes/.Lot.json.swp", lot(moved));
  fs::rename(folder.path("scenes/.Lot.json.swp"), scene);
  ASSERT_TRUE(waitFor([&] { return rects(rectsFile).contains("Back"); })) << readAll(log);
  const nlohmann::json after = rects(rectsFile);
  EXPECT_GT(after["Go"][1].get<int>(), before["Go"][1].get<int>()) << "moved down";
  EXPECT_GT(after["Go"][2].get<int>(), before["Go"][2].get<int>()) << "and wider";
  EXPECT_THAT(readAll(log), HasSubstr("Reloaded the scene Lot from " + scene.string()));

  // Broken: a binding to an object the scene does not have.
  Lot broken = moved;
  broken.backTo = "\"Nowhere:setActive(true)\"";
  folder.write("scenes/Lot.json", lot(broken));
  ASSERT_TRUE(waitFor([&] { return readAll(log).find("was not reloaded") != std::string::npos; }));
  const std::string told = readAll(log);
  EXPECT_THAT(told, HasSubstr(scene.string() +
                              " was not reloaded: 1 problem; the game plays on as it was"));
  EXPECT_THAT(told,
              HasSubstr(scene.string() +
                        ": /objects/3/components/0/onClick/0: binding \"Nowhere:setActive(true)\": "
                        "\"Nowhere\" names no object (at Back:UiButton.onClick[0])"));
  EXPECT_EQ(rects(rectsFile), after) << "the scene it had plays on";

  fs::remove(scene);
  ASSERT_TRUE(waitFor([&] {
    return readAll(log).find(scene.string() + " was deleted; the game plays on as it was") !=
           std::string::npos;
  }));
  EXPECT_EQ(rects(rectsFile), after);

  child->kill(SIGTERM);
  const std::string err = child->errors();
  EXPECT_EQ(child->wait(), 0) << err;
  const auto shot = readScreenshot(picture);
  ASSERT_TRUE(shot);
  EXPECT_GT(redAt(*shot, kBoxRight), 0) << "the box stands where the saved scene put it";
  EXPECT_EQ(redAt(*shot, kBoxLeft), 0) << "and no longer where it was";
  // The overlay runs along the bottom edge, dark red under its white text.
  const ScreenBox overlay{12, kHeight - 30, 200, kHeight - 12};
  EXPECT_GT(redPixels(*shot, overlay), overlay.area() / 3);
}

}  // namespace
}  // namespace rodovia::test
