// The small map's corner in City as a player meets it, at 1280 x 720 and on a phone held
// sideways (844 x 390): on every screen where the map shows (walking, at a place's door or
// inside it, driving) no button or field of the game lies over it, so it covers none and none
// hides it; where the settings menu opens over it, the map steps aside. And the map's marks
// carry each place's initial.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ui/CityUnderTest.h"
#include "ui/UiScene.h"
#include "ui/Wayfinding.h"
#include "ui/overlays/StatsOverlay.h"

namespace rodovia::ui {
namespace {

using City = CityUnderTest;

// The clickable elements over the map's corner, by path, in a window of this size.
std::vector<std::string> overTheMap(City& city, int width, int height) {
  const ScreenRect map = miniMapRect(width, height);
  std::vector<std::string> out;
  for (const UiItem& item : city.screen(width, height))
    if (clickable(item) && item.rect.overlaps(map)) out.push_back(item.object.path());
  return out;
}

void start(City& c) {
  c.click("MainMenu/Controls/ChooseCar4");
  c.click("MainMenu/Controls/StartCar4");
  // Every garage card shown, as if each slot were owned.
  for (int k = 1; k <= 20; ++k) c.object("Garage/Sales/Group" + std::to_string(k)).setActive(true);
}

struct Screen {
  const char* name;
  void (*reach)(City&);
};

TEST(MiniMapPlace, NoButtonOrFieldLiesOverTheMapOnAnyScreenItShowsOn) {
  const Screen screens[] = {
      {"walking", [](City& c) { start(c); }},
      {"at the kiosk, its panel open",
       [](City& c) {
         start(c);
         c.object("Character").setPosition({8, 0, 8});
         c.frame();
         c.click("Kiosk/InfoButton");
       }},
      {"in the workshop", [](City& c) { start(c), c.enter("Workshop/Entrance"); }},
      {"in the paint shop, its live skin open",
       [](City& c) {
         start(c);
         c.enter("PaintShop/Zone");
         c.click("PaintShop/Controls/LiveSkinButton");
       }},
      {"in the elevator", [](City& c) { start(c), c.enter("Elevator"); }},
      {"on the road out", [](City& c) { start(c), c.enter("HighwayExit"); }},
      {"at a car's door", [](City& c) { start(c), c.enter("PlayerCars/Car4"); }},
      {"driving",
       [](City& c) {
         start(c);
         c.enter("PlayerCars/Car4");
         c.click("PlayerCars/Car4/BoardButton");
       }},
  };
  for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{844, 390}}) {
    for (const Screen& s : screens) {
      SCOPED_TRACE(std::string(s.name) + " at " + std::to_string(width) + "x" +
                   std::to_string(height));
      City city;
      s.reach(city);
      EXPECT_EQ(overTheMap(city, width, height), std::vector<std::string>{});
    }
  }
}

TEST(MiniMapPlace, TheSettingsMenuOpensOverTheMapsCorner) {
  City city;
  start(city);
  city.click("Character/Controls/SettingsButton");
  EXPECT_FALSE(overTheMap(city, 1280, 720).empty()) << "the map steps aside for the menu";
}

TEST(MiniMapPlace, TheMapsCornerIsTheTopRightOneBelowTheSettingsButton) {
  struct Case {
    int width, height;
    ScreenRect expected;
  };
  const float s = 390.0f / 720.0f;
  const Case cases[] = {
      {1280, 720, {1084, 84, 180, 180}},
      {844, 390, {844 - 196 * s, 84 * s, 180 * s, 180 * s}},
  };
  for (const Case& c : cases) {
    const ScreenRect r = miniMapRect(c.width, c.height);
    EXPECT_NEAR(r.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(r.y, c.expected.y, 1e-3f);
    EXPECT_NEAR(r.w, c.expected.w, 1e-3f);
    EXPECT_NEAR(r.h, c.expected.h, 1e-3f);
  }
}

TEST(MiniMapPlace, TheMapKeepsBelowWhatAnOverlayDrawsOverItsCorner) {
  const ScreenRect corner = miniMapRect(1280, 720);
  const ScreenRect stats = statsRect(1280, 720);
  struct Case {
    const char* what;
    std::vector<ScreenRect> overlays;
    std::optional<float> top;
  };
  const Case cases[] = {
      {"no overlay", {}, corner.y},
      {"an overlay elsewhere", {{0, 0, 300, 300}}, corner.y},
      {"F3's statistics, below the settings button", {stats}, stats.y + stats.h + 8},
      {"a full-screen ad", {{0, 0, 1280, 720}}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto place = miniMapPlace(1280, 720, c.overlays);
    ASSERT_EQ(place.has_value(), c.top.has_value());
    if (!place) continue;
    EXPECT_EQ(place->x, corner.x);
    EXPECT_EQ(place->y, *c.top);
    EXPECT_EQ(place->w, corner.w);
    EXPECT_EQ(place->h, corner.h);
  }
}

TEST(MiniMapPlace, AMarkCarriesThePlacesInitialInCapitals) {
  const std::pair<const char*, const char*> cases[] = {
      {"Garagem", "G"},          {"oficina", "O"},
      {"  Quiosque", "Q"},       {"Saída para a rodovia", "S"},
      {"ônibus", "Ô"},           {"Élan", "É"},
      {"7 Portas", "7"},         {"", ""},
      {"\xc3\xb7x", "\xc3\xb7"},  // the division sign has no capital
  };
  for (const auto& [label, initial] : cases) EXPECT_EQ(initialOf(label), initial) << label;
}

}  // namespace
}  // namespace rodovia::ui
