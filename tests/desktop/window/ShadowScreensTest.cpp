// Shadows in the window: a car on open ground casts a shadow beside it while the sun that casts
// shadows shines and the quality level gives a shadow map; with the settings' shadows off, or a
// level without shadows, the same ground is as bright as anywhere else.

#include <string>

#include <gtest/gtest.h>

#include "Screens.h"

namespace rodovia::test {
namespace {

constexpr int kWidth = 640, kHeight = 360;

// The sun shines down at 45 degrees towards +X (rotation [45, 90, 0]), so the car's shadow
// falls on its +X side, which the camera sees from in front and above.
std::string lot(const TestCamera& camera) {
  const glm::vec3 e = camera.eulerDegrees();
  return R"({"scene": "Lot",
  "materials": {"Ground": {"color": [0.6, 0.6, 0.6, 1]}, "Paint": {"color": [0.9, 0.9, 0.9, 1]}},
  "objects": [
    {"name": "Eye", "position": [)" +
         std::to_string(camera.eye.x) + ", " + std::to_string(camera.eye.y) + ", " +
         std::to_string(camera.eye.z) + R"(], "rotation": [)" + std::to_string(e.x) + ", " +
         std::to_string(e.y) + R"(, 0], "components": [{"type": "Camera"}]},
    {"name": "Ground", "position": [0, -0.1, 0], "components": [
        {"type": "Renderer", "fields": {"size": [40, 0.2, 40], "material": "Ground"}}]},
    {"name": "Car", "position": [0, 0.8, 0], "components": [
        {"type": "Renderer", "fields": {"size": [1.8, 1.2, 4.2], "material": "Paint"}}]},
    {"name": "Settings", "components": [{"type": "Graficos", "fields": {
        "DirectionalSombra": "Settings/SunWithShadows",
        "DirectionalSemSombra": "Settings/SunWithoutShadows"}}], "children": [
      {"name": "SunWithShadows", "rotation": [45, 90, 0], "components": [{"type": "Light"}]},
      {"name": "SunWithoutShadows", "active": false, "rotation": [45, 90, 0], "components": [
          {"type": "Light", "fields": {"shadows": false}}]}]}
  ]})";
}

TEST(ShadowScreens, ACarCastsAShadowOnlyWithShadowsOnAndALevelThatHasThem) {
  struct Case {
    const char* name;
    const char* steps;
    bool shadow;
  };
  const Case cases[] = {
      {"the highest level, shadows on", "", true},
      {"shadows off in the settings", "call Settings:Graficos.DesativarSombras\n", false},
      {"off and on again",
       "call Settings:Graficos.DesativarSombras\nframe\n"
       "call Settings:Graficos.AtivarSombras\n",
       true},
      {"the low level has no shadow map", "call Settings:Graficos.Baixo\n", false},
      {"the medium choice neither", "call Settings:Graficos.Medio\n", false},
      {"the high level has one", "call Settings:Graficos.Alto\n", true},
  };
  const TestCamera camera{{0.0f, 6.0f, -12.0f}, {0.5f, 0.0f, 0.0f}, kWidth, kHeight};
  // A point of the ground that the car hides from the sun, and one that nothing hides.
  const auto shaded = camera.pixel({1.6f, 0.0f, -1.0f});
  const auto open = camera.pixel({-4.0f, 0.0f, -1.0f});
  ASSERT_TRUE(shaded && open);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayFolder folder;
    folder.write("scenes/Lot.json", lot(camera));
    const auto script =
        folder.write("lot.scn", std::string("load Lot\nframe\n") + c.steps + "frame 2\n");
    const auto picture = folder.path("lot.png");
    const PlayResult run = play(folder, {"--script", script.string(), "--screenshot",
                                         picture.string(), "--size", "640x360"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto shot = readScreenshot(picture);
    ASSERT_TRUE(shot);
    const double inShade = shot->luminanceAround(int(shaded->x), int(shaded->y), 3);
    const double inSun = shot->luminanceAround(int(open->x), int(open->y), 3);
    ASSERT_GT(inSun, 60.0) << "the open ground is lit";
    if (c.shadow)
      EXPECT_LT(inShade, inSun * 0.7) << "shade " << inShade << ", sun " << inSun;
    else
      EXPECT_GT(inShade, inSun * 0.93) << "shade " << inShade << ", sun " << inSun;
  }
}

}  // namespace
}  // namespace rodovia::test
