// The trunk lid: each frame it covers about the fraction of the way that the frame time gives,
// whatever the frame rate; a toggle turns it back from where it stands; a frame time of 0 holds
// it; a rotation given as q or as -q is the same rotation.

#include <cmath>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/GameComponents.h"
#include "customisation/PortaMalasFodaaum.h"
#include "host/Rotation.h"
#include "support/TestWorld.h"

namespace rodovia::test {
namespace {

using ::testing::IsEmpty;

constexpr const char* kCar = R"({"objects": [
  {"name": "Car", "components": [{"type": "PortaMalasFodaaum", "fields": {
      "PortaMalas": "Car/Lid", "RotacAberto": [-60, 0, 0], "RotacFechada": [0, 0, 0],
      "Botao": "Car/LidButton"}}],
   "children": [{"name": "Lid", "rotation": [-60, 0, 0]},
                {"name": "LidButton", "components": [{"type": "UiButton"}]}]}]})";

const glm::quat kOpen = rotationFromEulerDegrees({-60, 0, 0});
const glm::quat kClosed = rotationFromEulerDegrees({0, 0, 0});

struct LidWorld : TestWorld {
  explicit LidWorld(const char* scene = kCar) {
    addGameComponents(registry);
    load(scene);
  }
  glm::quat lid() { return object("Car/Lid").localRotation(); }
  float toClosed() { return angleBetweenDegrees(lid(), kClosed); }
  float toOpen() { return angleBetweenDegrees(lid(), kOpen); }
};

bool finite(glm::quat q) {
  return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

TEST(TrunkLid, EachFrameCoversTheFrameTimesShareOfTheWayAtAnyFrameRate) {
  for (const float dt : {1.0f / 60, 1.0f / 30}) {
    SCOPED_TRACE(dt);
    LidWorld world;  // placed open, so it turns toward closed from the first frame
    world.runtime.setFrameTime(dt);
    float left = world.toClosed();
    ASSERT_NEAR(left, 60.0f, 0.01f);
    const int second = static_cast<int>(std::lround(1.0f / dt));
    for (int i = 0; i < second; ++i) {
      world.frames();
      const float now = world.toClosed();
      EXPECT_NEAR(now / left, 1.0f - dt, 0.002f) << "frame " << i;
      left = now;
    }
    // After a second, about 1/e of the way is left, at either frame rate.
    EXPECT_NEAR(left / 60.0f, std::pow(1.0f - dt, 1.0f / dt), 0.01f);
    EXPECT_NEAR(left / 60.0f, 0.365f, 0.01f);
  }
}

TEST(TrunkLid, AToggleInMidSwingTurnsItBackFromWhereItStands) {
  LidWorld world;
  world.object("Car/Lid").setLocalRotation(kClosed);
  world.frames();
  world.click("Car/LidButton");  // open
  world.frames(30);
  const float opened = world.toClosed();
  EXPECT_GT(opened, 20.0f);
  EXPECT_GT(world.toOpen(), 5.0f) << "still on its way";
  world.click("Car/LidButton");  // closed again, before it arrives
  world.frames();
  EXPECT_LT(world.toClosed(), opened);
  EXPECT_NEAR(world.toClosed(), opened * (1.0f - 1.0f / 60), 0.05f) << "no jump";
  EXPECT_THAT(world.errors(), IsEmpty());
}

TEST(TrunkLid, AFrameTimeOfZeroHoldsIt) {
  LidWorld world;
  world.runtime.setFrameTime(0.0f);
  const glm::quat before = world.lid();
  world.frames(5);
  EXPECT_EQ(world.lid(), before);
}

TEST(TrunkLid, ARotationGivenAsQOrAsMinusQIsTheSameAndTakesTheShortWay) {
  for (const glm::quat start : {kOpen, -kOpen}) {
    SCOPED_TRACE(start.w);
    LidWorld world;
    world.object("Car/Lid").setLocalRotation(start);
    world.frames();
    EXPECT_TRUE(finite(world.lid()));
    EXPECT_NEAR(world.toClosed(), 60.0f * (1.0f - 1.0f / 60), 0.05f);
  }
  // At its target, as -q: it stays, with nothing undefined.
  LidWorld world;
  world.object("Car/Lid").setLocalRotation(-kClosed);
  world.frames(3);
  EXPECT_TRUE(finite(world.lid()));
  EXPECT_LT(world.toClosed(), 0.01f);
}

TEST(TrunkLid, EqualTargetsMakeClicksChangeNothingThatMoves) {
  const std::string equal = [] {
    std::string s = kCar;
    s.replace(s.find("\"RotacAberto\": [-60, 0, 0]"), 26, "\"RotacAberto\": [0, 0, 0]  ");
    return s;
  }();
  LidWorld clicked(equal.c_str()), left(equal.c_str());
  for (int i = 0; i < 10; ++i) {
    clicked.click("Car/LidButton");
    clicked.frames();
    left.frames();
    EXPECT_LT(angleBetweenDegrees(clicked.lid(), left.lid()), 0.001f);
  }
}

TEST(TrunkLid, WithoutItsButtonTheLidStillFollowsTheTarget) {
  std::string noButton = kCar;
  noButton.replace(noButton.find(R"("components": [{"type": "UiButton"}])"),
                   std::string(R"("components": [{"type": "UiButton"}])").size(), "\"tag\": \"\"");
  LidWorld world(noButton.c_str());
  world.errors();
  world.frames();
  EXPECT_THAT(world.errors(), ::testing::ElementsAre("Car: PortaMalasFodaaum.onStart: "
                                                     "MissingReference: object 'Car/LidButton' "
                                                     "has no UiButton"));
  EXPECT_LT(world.toClosed(), 60.0f) << "closing regardless";
  world.component<PortaMalasFodaaum>("Car").AbrirFecharPortaMalas();
  const float before = world.toOpen();
  world.frames();
  EXPECT_LT(world.toOpen(), before);
}

}  // namespace
}  // namespace rodovia::test
