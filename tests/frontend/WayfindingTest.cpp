// What the window shows of the way, from the scene: the labels of the enabled signs on active
// objects over their places, and the map around the player, only while there is a player in
// the world (the walking character, or a car being driven); a menu that switches the character
// off leaves neither, and a button over the map's corner hides the map alone.

#include <algorithm>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/CameraRig.h"
#include "frontend/SceneScan.h"
#include "frontend/ViewChoice.h"
#include "frontend/Wayfinding.h"
#include "host/Physics.h"
#include "host/VehicleController.h"
#include "support/TestWorld.h"
#include "ui/Wayfinding.h"

namespace rodovia::frontend {
namespace {

using test::TestWorld;

constexpr int kWidth = 1280, kHeight = 720;

// An eye behind the character looking along +Z; a garage 20 m ahead of it, the road out far
// ahead, a sign switched off and one on a hidden object; a car off to the side.
constexpr const char* kWorld = R"({"scene": "Test", "objects": [
    {"name": "Eye", "position": [0, 3, -5], "components": [{"type": "Camera"}]},
    {"name": "Character", "components": [{"type": "CharacterMotor"}, {"type": "Body"}]},
    {"name": "Garage", "position": [0, 0, 20], "components": [
        {"type": "Sign", "fields": {"label": "Garagem", "height": 3}}]},
    {"name": "Exit", "position": [0, 0, 400], "components": [
        {"type": "Sign", "fields": {"label": "Saída", "range": 1000}}]},
    {"name": "Closed", "position": [5, 0, 10], "components": [
        {"type": "Sign", "enabled": false, "fields": {"label": "Fechado"}}]},
    {"name": "Backstage", "active": false, "position": [-5, 0, 10], "components": [
        {"type": "Sign", "fields": {"label": "Bastidores"}}]},
    {"name": "Car", "position": [30, 0.8, 20], "rotation": [0, -90, 0], "components": [
        {"type": "VehicleController", "enabled": false}]}
  ]})";

class Shown {
 public:
  Shown() : scan_(world_.registry), way_(world_.registry) {
    EXPECT_TRUE(world_.load(kWorld).empty());
  }
  TestWorld& world() { return world_; }
  const WayShown& update(bool mapCovered = false) {
    world_.frames();  // the camera rig follows the scene as the frame left it
    scan_.scan(world_.scene(), contents_);
    return way_.update(
        world_.scene(), contents_, chooseView(contents_, world_.runtime.cameraRig()),
        world_.runtime.simulation(),
        mapCovered ? std::nullopt : std::optional<ui::ScreenRect>(ui::miniMapRect(kWidth, kHeight)),
        kWidth, kHeight);
  }

 private:
  TestWorld world_;
  SceneScan scan_;
  SceneContents contents_;
  Wayfinding way_;
};

const ui::SignLabel* label(const WayShown& shown, const std::string& text) {
  const auto it = std::find_if(shown.labels.begin(), shown.labels.end(),
                               [&](const ui::SignLabel& l) { return l.text == text; });
  return it == shown.labels.end() ? nullptr : &*it;
}

const ui::MapMark* mark(const WayShown& shown, const std::string& initial) {
  const auto it = std::find_if(shown.map.places.begin(), shown.map.places.end(),
                               [&](const ui::MapMark& m) { return m.initial == initial; });
  return it == shown.map.places.end() ? nullptr : &*it;
}

TEST(Wayfinding, WhileTheCharacterWalksTheSignsAndTheMapShowTheShownPlaces) {
  Shown s;
  const WayShown& shown = s.update();
  ASSERT_EQ(shown.labels.size(), 2u) << "the switched-off sign and the hidden one show nowhere";
  EXPECT_EQ(shown.labels[0].text, "Saída") << "the farthest first, so the nearest lies on top";
  const ui::SignLabel* garage = label(shown, "Garagem");
  ASSERT_NE(garage, nullptr);
  EXPECT_NEAR(garage->at.x, kWidth / 2.0f, 0.5f) << "straight ahead";
  EXPECT_NEAR(garage->at.y, kHeight / 2.0f, 0.5f) << "3 m up, level with the eye";

  ASSERT_TRUE(shown.mapShown);
  EXPECT_EQ(shown.mapRect.x + shown.mapRect.w, kWidth - 16.0f) << "in the top-right corner";
  EXPECT_EQ(shown.mapRect.y, 84.0f) << "below the settings button";
  ASSERT_EQ(shown.map.places.size(), 2u);
  const float perMetre = shown.mapRect.w / 2.0f / ui::kMiniMapReachMetres;
  const ui::MapMark* g = mark(shown, "G");
  ASSERT_NE(g, nullptr);
  EXPECT_NEAR(g->offset.x, 0.0f, 1e-3f);
  EXPECT_NEAR(g->offset.y, -20.0f * perMetre, 1e-3f) << "20 m ahead of the character";
  EXPECT_FALSE(g->pinned);
  const ui::MapMark* exit = mark(shown, "S");
  ASSERT_NE(exit, nullptr);
  EXPECT_TRUE(exit->pinned);
  EXPECT_LT(exit->offset.y, -shown.mapRect.h / 2.0f * 0.8f) << "on the edge, ahead";
  EXPECT_NEAR(shown.map.arrow.y, -1.0f, 1e-5f) << "the character faces the way the view looks";
}

TEST(Wayfinding, AMenuThatSwitchesTheCharacterOffLeavesNeitherSignsNorMap) {
  Shown s;
  s.world().object("Character").setActive(false);
  const WayShown& shown = s.update();
  EXPECT_TRUE(shown.labels.empty());
  EXPECT_FALSE(shown.mapShown);
  s.world().object("Character").setActive(true);
  s.world().component<CharacterMotor>("Character").setEnabled(false);
  EXPECT_TRUE(s.update().labels.empty()) << "a character that cannot walk is not a player";
}

TEST(Wayfinding, AButtonOverTheMapsCornerHidesTheMapButNotTheSigns) {
  Shown s;
  const WayShown& shown = s.update(true);
  EXPECT_FALSE(shown.mapShown);
  EXPECT_EQ(shown.labels.size(), 2u);
}

TEST(Wayfinding, WhileACarIsDrivenTheMapCentresOnItAndTurnsWithTheChaseView) {
  Shown s;
  s.world().object("Character").setActive(false);  // boarding takes the character away
  s.world().component<VehicleController>("Car").setEnabled(true);
  const WayShown& shown = s.update();
  ASSERT_TRUE(shown.mapShown);
  // The car looks along -X; the garage lies 30 m ahead of it.
  const float perMetre = shown.mapRect.w / 2.0f / ui::kMiniMapReachMetres;
  const ui::MapMark* g = mark(shown, "G");
  ASSERT_NE(g, nullptr);
  EXPECT_NEAR(g->offset.x, 0.0f, 1e-3f);
  EXPECT_NEAR(g->offset.y, -30.0f * perMetre, 1e-3f);
  EXPECT_NEAR(shown.map.arrow.x, 0.0f, 1e-5f);
  EXPECT_NEAR(shown.map.arrow.y, -1.0f, 1e-5f);
  ASSERT_NE(label(shown, "Garagem"), nullptr) << "seen from the chase camera, ahead of the car";
}

}  // namespace
}  // namespace rodovia::frontend
