// The small map's geometry: the ground around the player at a fixed scale, turned so the view's
// heading is up, with places beyond its edge pinned to the edge in their own direction, and the
// player's arrow turned to their facing.

#include <cmath>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "frontend/MiniMapProjection.h"

namespace rodovia::frontend {
namespace {

// The player at (10, 20) on the ground, 2 pixels a metre, places pinned 80 pixels out.
MapFrame frame(glm::vec2 up) {
  MapFrame f;
  f.centre = {10.0f, 20.0f};
  f.up = up;
  f.pixelsPerMetre = 2.0f;
  f.edge = 80.0f;
  return f;
}

glm::quat euler(float pitch, float yaw) {
  return glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)) *
         glm::angleAxis(glm::radians(pitch), glm::vec3(1, 0, 0));
}

TEST(MiniMapProjection, PlacesLieAtTheirDistanceAndSideFromThePlayerTurnedWithTheView) {
  const float d = 80.0f / std::sqrt(2.0f);
  struct Case {
    const char* what;
    glm::vec2 up;  // the view's heading
    glm::vec3 world;
    glm::vec2 offset;
    bool pinned;
  };
  const Case cases[] = {
      {"10 m ahead: up", {0, 1}, {10, 0, 30}, {0, -20}, false},
      {"5 m to -X, the view's right: right", {0, 1}, {5, 0, 20}, {10, 0}, false},
      {"height does not count", {0, 1}, {10, 50, 30}, {0, -20}, false},
      {"the player's own spot: the middle", {0, 1}, {10, 3, 20}, {0, 0}, false},
      {"60 m behind: pinned below", {0, 1}, {10, 0, -40}, {0, 80}, true},
      {"far ahead and right: pinned on the diagonal", {0, 1}, {-90, 0, 120}, {d, -d}, true},
      {"just inside the edge", {0, 1}, {10, 0, 59.5f}, {0, -79}, false},
      // Looking along +X, the view's right is +Z.
      {"looking +X, 10 m along +X: up", {1, 0}, {20, 0, 20}, {0, -20}, false},
      {"looking +X, 10 m along +Z: right", {1, 0}, {10, 0, 30}, {20, 0}, false},
      {"looking -Z, 10 m along +Z: down", {0, -1}, {10, 0, 30}, {0, 20}, false},
      // Looking along -X, the view's right is -Z.
      {"looking -X, far along -Z: pinned right", {-1, 0}, {10, 0, -200}, {80, 0}, true},
      {"looking -X, far along +Z: pinned left", {-1, 0}, {10, 0, 240}, {-80, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const MapPoint p = toMap(frame(c.up), c.world);
    EXPECT_NEAR(p.offset.x, c.offset.x, 1e-3f);
    EXPECT_NEAR(p.offset.y, c.offset.y, 1e-3f);
    EXPECT_EQ(p.pinned, c.pinned);
  }
}

TEST(MiniMapProjection, ThePlayersArrowPointsTheWayTheyFaceAgainstTheView) {
  struct Case {
    const char* what;
    glm::vec2 up;
    glm::vec2 facing;
    glm::vec2 arrow;
  };
  const float h = std::sqrt(0.5f);
  const Case cases[] = {
      {"facing the way the view looks: up", {0, 1}, {0, 1}, {0, -1}},
      {"facing the view's right (-X): right", {0, 1}, {-1, 0}, {1, 0}},
      {"facing the camera: down", {0, 1}, {0, -1}, {0, 1}},
      {"the view along +X, facing +Z: right", {1, 0}, {0, 1}, {1, 0}},
      {"half right", {0, 1}, {-h, h}, {h, -h}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const glm::vec2 a = mapDirection(frame(c.up), c.facing);
    EXPECT_NEAR(a.x, c.arrow.x, 1e-5f);
    EXPECT_NEAR(a.y, c.arrow.y, 1e-5f);
  }
}

TEST(MiniMapProjection, AHeadingIsTheWayARotationLooksAlongTheGround) {
  struct Case {
    const char* what;
    glm::quat rotation;
    glm::vec2 heading;
  };
  const Case cases[] = {
      {"unturned: +Z", euler(0, 0), {0, 1}},
      {"a quarter turn: +X", euler(0, 90), {1, 0}},
      {"pitched down 30 degrees: still +Z", euler(30, 0), {0, 1}},
      {"turned round, pitched up: -Z", euler(-20, 180), {0, -1}},
      // Straight down, the view's top points the way it faces.
      {"looking straight down", euler(90, 0), {0, 1}},
      {"looking straight down, turned a quarter", euler(90, 90), {1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const glm::vec2 h = groundHeading(c.rotation);
    EXPECT_NEAR(h.x, c.heading.x, 1e-5f);
    EXPECT_NEAR(h.y, c.heading.y, 1e-5f);
  }
}

}  // namespace
}  // namespace rodovia::frontend
