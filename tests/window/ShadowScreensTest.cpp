// Shadows in the window: a car on open ground casts a shadow beside it while the sun that casts
// shadows shines and the quality level gives a shadow map; with the settings' shadows off, or a
// level without shadows, the same ground is as bright as anywhere else. A roof that casts no
// shadows lets the sun onto the ground under it.

#include <string>

#include <gtest/gtest.h>

#include "Screens.h"

namespace rodovia::test {
namespace {

constexpr int kWidth = 640, kHeight = 360;

// The sun shines down at 45 degrees towards +X (rotation [45, 90, 0]), so the car's shadow
// falls on its +X side, which the camera sees from in front and above.
std::string lot(const TestCamera& camera) {
  return R"({"scene": "Lot",
  "materials": {"Ground": {"color": [0.6, 0.6, 0.6, 1]}, "Paint": {"color": [0.9, 0.9, 0.9, 1]}},
  "objects": [
    )" + camera.sceneObject() +
         R"(,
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
      {"the medium choice has small hard ones", "call Settings:Graficos.Medio\n", true},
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

// A roof on four thin posts, 3 m over open ground, under the same sun; the roof casts shadows
// or not.
std::string shelter(const TestCamera& camera, bool roofCasts) {
  std::string posts;
  for (const char* corner :
       {"[2.9, 1.5, 2.9]", "[-2.9, 1.5, 2.9]", "[2.9, 1.5, -2.9]", "[-2.9, 1.5, -2.9]"})
    posts += std::string(R"(,
    {"name": "Post", "position": )") +
             corner + R"(, "components": [
        {"type": "Renderer", "fields": {"size": [0.1, 3, 0.1], "material": "Paint"}}]})";
  return R"({"scene": "Shelter",
  "materials": {"Ground": {"color": [0.6, 0.6, 0.6, 1]}, "Paint": {"color": [0.9, 0.9, 0.9, 1]}},
  "objects": [
    )" + camera.sceneObject() +
         R"(,
    {"name": "Ground", "position": [0, -0.1, 0], "components": [
        {"type": "Renderer", "fields": {"size": [40, 0.2, 40], "material": "Ground"}}]},
    {"name": "Roof", "position": [0, 3.1, 0], "components": [
        {"type": "Renderer", "fields": {"size": [6, 0.2, 6], "material": "Paint",
                                        "castsShadows": )" +
         (roofCasts ? "true" : "false") + R"(}}]},
    {"name": "Sun", "rotation": [45, 90, 0], "components": [{"type": "Light"}]})" +
         posts + "]}";
}

TEST(ShadowScreens, ARoofThatCastsNoShadowsLeavesTheGroundUnderItInTheSun) {
  // From low down, under the roof's edge: the ground beneath it and beside it.
  const TestCamera camera{{0.0f, 1.4f, -9.0f}, {0.0f, 0.0f, 0.0f}, kWidth, kHeight};
  // The sun comes down at 45 degrees towards +X, so the roof shades the ground from x = 0 to 6.
  const auto under = camera.pixel({1.5f, 0.0f, -1.0f});
  const auto open = camera.pixel({-4.5f, 0.0f, -1.0f});
  ASSERT_TRUE(under && open);
  for (const bool casts : {true, false}) {
    SCOPED_TRACE(casts ? "a roof that casts shadows" : "a roof that casts none");
    PlayFolder folder;
    folder.write("scenes/Shelter.json", shelter(camera, casts));
    const auto picture = folder.path("shelter.png");
    const PlayResult run = play(folder, {"--scene", "Shelter", "--frames", "3", "--screenshot",
                                         picture.string(), "--size", "640x360"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto shot = readScreenshot(picture);
    ASSERT_TRUE(shot);
    const double beneath = shot->luminanceAround(int(under->x), int(under->y), 3);
    const double inSun = shot->luminanceAround(int(open->x), int(open->y), 3);
    ASSERT_GT(inSun, 60.0) << "the open ground is lit";
    if (casts)
      EXPECT_LT(beneath, inSun * 0.7) << "under " << beneath << ", sun " << inSun;
    else
      EXPECT_GT(beneath, inSun * 0.93) << "under " << beneath << ", sun " << inSun;
  }
}

}  // namespace
}  // namespace rodovia::test
