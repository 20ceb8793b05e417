// What a frame draws, read from the scene: every enabled renderer on an active object at its
// world pose, the first active and enabled camera and light in scene order, the car being
// driven, and from those the view and the sun.

#include <cmath>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/CameraRig.h"
#include "frontend/SceneScan.h"
#include "frontend/ViewChoice.h"
#include "host/Camera.h"
#include "host/VehicleController.h"
#include "support/TestWorld.h"

namespace rodovia::frontend {
namespace {

using test::TestWorld;

constexpr const char* kWorld = R"({"scene": "Test",
  "materials": {"Paint": {"color": [1, 0, 0, 1]}},
  "objects": [
    {"name": "Hidden", "active": false, "components": [
        {"type": "Renderer", "fields": {"material": "Paint"}}]},
    {"name": "Base", "position": [10, 0, 0], "rotation": [0, 90, 0], "components": [
        {"type": "Renderer", "fields": {"mesh": "plane", "size": [4, 1, 4]}}], "children": [
      {"name": "Arm", "position": [0, 1, 2], "rotation": [0, 90, 0], "components": [
          {"type": "Renderer", "fields": {"mesh": "sphere", "material": "Paint"}},
          {"type": "Renderer", "enabled": false, "fields": {"material": "Paint"}}]}]},
    {"name": "Off", "components": [{"type": "Camera", "enabled": false}]},
    {"name": "Away", "active": false, "components": [{"type": "Camera"}]},
    {"name": "Eye", "position": [0, 5, -10], "rotation": [20, 0, 0], "components": [
        {"type": "Camera", "fields": {"fov": 50}}]},
    {"name": "Later", "components": [{"type": "Camera", "fields": {"fov": 70}}]},
    {"name": "Dusk", "active": false, "rotation": [10, 0, 0], "components": [{"type": "Light"}]},
    {"name": "Sun", "rotation": [90, 0, 0], "components": [
        {"type": "Light", "fields": {"shadows": false, "intensity": 0.5,
                                     "color": [1, 1, 1, 1]}}]},
    {"name": "Car", "position": [3, 0.8, 3], "components": [
        {"type": "VehicleController", "enabled": false}]}
  ]})";

TEST(SceneScan, RenderersAreDrawnAtTheirWorldPoseAndOnlyWhenShown) {
  TestWorld world;
  world.load(kWorld);
  SceneScan scan(world.registry);
  SceneContents contents;
  scan.scan(world.scene(), contents);
  const auto batches = contents.draws.batches();
  ASSERT_EQ(batches.size(), 2u) << "the hidden box and the disabled one are left out";
  // The plane lies flat: ground cover, drawn after the sphere that stands on it.
  EXPECT_EQ(batches[1].mesh, render::MeshKind::Plane);
  EXPECT_EQ(batches[1].instances[0].color[1], 1.0f) << "no material: white";
  EXPECT_EQ(batches[1].instances[0].scale[0], 4.0f);
  ASSERT_EQ(batches[0].mesh, render::MeshKind::Sphere);
  ASSERT_EQ(batches[0].instances.size(), 1u);
  const render::Instance& arm = batches[0].instances[0];
  EXPECT_EQ(arm.color[0], 1.0f) << "in its material's red";
  EXPECT_EQ(arm.color[1], 0.0f);
  // The base turns a quarter to the right: the arm's +Z offset lands on world +X.
  EXPECT_NEAR(arm.position[0], 12.0f, 1e-4f);
  EXPECT_NEAR(arm.position[1], 1.0f, 1e-4f);
  EXPECT_NEAR(arm.position[2], 0.0f, 1e-4f);
  // Two quarter turns: the arm faces world -Z.
  const glm::quat rotation(arm.rotation[3], arm.rotation[0], arm.rotation[1], arm.rotation[2]);
  const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
  EXPECT_NEAR(forward.z, -1.0f, 1e-4f);

  world.object("Base").setActive(false);
  scan.scan(world.scene(), contents);
  EXPECT_TRUE(contents.draws.batches().empty()) << "children of a hidden object go too";
}

TEST(SceneScan, ARendererThatCastsNoShadowsIsMarkedSoInItsBatch) {
  TestWorld world;
  world.load(R"({"scene": "Test", "materials": {"Roof": {"color": [0.5, 0.3, 0.2, 1]}},
    "objects": [
      {"name": "Roof", "position": [0, 6, 0], "components": [
          {"type": "Renderer", "fields": {"material": "Roof", "castsShadows": false}}]},
      {"name": "Wall", "components": [{"type": "Renderer", "fields": {"material": "Roof"}}]}
    ]})");
  SceneScan scan(world.registry);
  SceneContents contents;
  scan.scan(world.scene(), contents);
  const auto batches = contents.draws.batches();
  ASSERT_EQ(batches.size(), 2u);
  EXPECT_FALSE(batches[0].castsShadows);
  EXPECT_EQ(batches[0].instances[0].position[1], 6.0f);
  EXPECT_TRUE(batches[1].castsShadows) << "renderers cast shadows unless told not to";
  EXPECT_EQ(batches[1].instances[0].position[1], 0.0f);
}

TEST(SceneScan, TheViewIsTheFirstShownCameraOrTheChaseOfTheCarBeingDriven) {
  TestWorld world;
  world.load(kWorld);
  SceneScan scan(world.registry);
  SceneContents contents;
  scan.scan(world.scene(), contents);
  ASSERT_NE(contents.camera, nullptr);
  EXPECT_EQ(contents.cameraObject.name(), "Eye");
  View view = chooseView(contents, world.runtime.cameraRig());
  EXPECT_EQ(view.lens.fovDegrees, 50.0f);
  EXPECT_EQ(view.pose.position, glm::vec3(0, 5, -10));
  EXPECT_LT(view.pose.forward().y, -0.3f) << "pitched down twenty degrees";

  world.component<VehicleController>("Car").setEnabled(true);
  world.frames();
  scan.scan(world.scene(), contents);
  EXPECT_EQ(contents.drivenCar.name(), "Car");
  view = chooseView(contents, world.runtime.cameraRig());
  EXPECT_EQ(view.lens.fovDegrees, 50.0f) << "the chase keeps the shown camera's lens";
  EXPECT_LT(view.pose.position.z, 3.0f - 4.0f) << "behind the car";

  world.component<VehicleController>("Car").setEnabled(false);
  world.object("Eye").setActive(false);
  scan.scan(world.scene(), contents);
  EXPECT_EQ(contents.cameraObject.name(), "Later");
  world.object("Later").setActive(false);
  world.frames();
  scan.scan(world.scene(), contents);
  EXPECT_EQ(contents.camera, nullptr);
  EXPECT_EQ(chooseView(contents, world.runtime.cameraRig()).pose.position,
            render::overviewPose().position);
}

TEST(SceneScan, TheSunIsTheFirstShownLightAndAWorldWithoutLightsHasADefaultOne) {
  TestWorld world;
  world.load(kWorld);
  SceneScan scan(world.registry);
  SceneContents contents;
  scan.scan(world.scene(), contents);
  Sun sun = chooseSun(contents, scan);
  EXPECT_NEAR(sun.direction.y, -1.0f, 1e-4f) << "turned a quarter down, it shines straight down";
  EXPECT_FLOAT_EQ(sun.color.r, 0.5f);
  EXPECT_FALSE(sun.shadows);

  world.object("Dusk").setActive(true);
  scan.scan(world.scene(), contents);
  sun = chooseSun(contents, scan);
  EXPECT_TRUE(sun.shadows);
  EXPECT_GT(sun.direction.z, 0.9f);

  // Lights that are all off: no sunlight at all.
  world.object("Dusk").setActive(false);
  world.object("Sun").setActive(false);
  scan.scan(world.scene(), contents);
  EXPECT_EQ(chooseSun(contents, scan).color, glm::vec3(0.0f));

  TestWorld bare;
  bare.load(R"({"scene": "Test", "objects": [{"name": "Box", "components": [
      {"type": "Renderer"}]}]})");
  SceneScan bareScan(bare.registry);
  scan.scan(bare.scene(), contents);
  bareScan.scan(bare.scene(), contents);
  sun = chooseSun(contents, bareScan);
  EXPECT_TRUE(sun.shadows);
  EXPECT_LT(sun.direction.y, -0.5f);
  EXPECT_GT(sun.color.r, 0.5f);
}

}  // namespace
}  // namespace rodovia::frontend
