// City's screens as a player meets them, laid out at 1280 x 720: on each, every button and field
// lies inside the screen and no two of them overlap; every button says what it does in words of
// its own (a label, not its object's name). What the window lays over them (F3's statistics, and
// while driving the pedals, steering buttons and speed readout) covers none of them, on a
// desktop's window and on a phone's. The ad locks lie where cars are chosen, each over the car it
// locks, and the showroom's screen is the dealership's alone.

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/CameraRig.h"
#include "engine/Runtime.h"
#include "host/Camera.h"
#include "host/Ui.h"
#include "host/UiButton.h"
#include "render/ViewMatrices.h"
#include "ui/CityUnderTest.h"
#include "ui/DrivePedals.h"
#include "ui/SpeedReadout.h"
#include "ui/UiScene.h"
#include "ui/overlays/StatsOverlay.h"

namespace rodovia::ui {
namespace {

using City = CityUnderTest;

void start(City& c) {
  c.click("MainMenu/Controls/ChooseCar4");
  c.click("MainMenu/Controls/StartCar4");
}

// Three cars owned (the most at once) and every garage card shown, as if each slot were owned:
// any three of them can be. The cards are on the screen only in the garage's hall.
void everyGarageCard(City& c) {
  for (int k = 1; k <= 20; ++k) c.object("Garage/Sales/Group" + std::to_string(k)).setActive(true);
}

// The main menu's cover of a locked car lies over that car's choice, on purpose.
bool locks(const UiItem& cover, const UiItem& choice) {
  const std::string lock = "MainMenu/Controls/AdLocks/Lock";
  const std::string path = cover.object.path();
  if (!path.starts_with(lock) || !path.ends_with("/Watch")) return false;
  const std::string slot = path.substr(lock.size(), path.size() - lock.size() - 6);
  return choice.object.path() == "MainMenu/Controls/ChooseCar" + slot;
}

struct Screen {
  const char* name;
  std::function<void(City&)> reach;
  std::vector<std::string> mustShow;  // clickable elements the screen is for
};

TEST(UiCityScreens, EachScreenKeepsItsButtonsAndFieldsApartAndOnTheScreen) {
  const Screen screens[] = {
      {"main menu",
       [](City&) {},
       {"MainMenu/Controls/ChooseCar1", "MainMenu/Controls/StartCar1",
        "MainMenu/Controls/AdLocks/Lock20/Watch", "MainMenu/Controls/UnlockFlags/Car5Button"}},
      {"walking in the garage, full",
       [](City& c) {
         start(c);
         everyGarageCard(c);
         c.enter("Garage/Hall");
       },
       {"Character/Controls/EnterDealershipButton", "Character/Controls/SettingsButton",
        "Garage/Sales/Group4/SellButton", "MusicPlayer/Panel/Open"}},
      {"the dealership",
       [](City& c) {
         start(c);
         everyGarageCard(c);
         c.click("Character/Controls/EnterDealershipButton");
         c.click("Dealership/Controls/NextButton");
       },
       {"Dealership/Controls/PreviousButton", "Dealership/Controls/NextButton",
        "Dealership/Controls/BuyButton", "Dealership/Controls/LeaveButton",
        "Dealership/Showroom/Model2/Lock/Watch", "Dealership/Controls/UnlockFlags/Car5Button"}},
      {"the settings menu",
       [](City& c) {
         start(c);
         everyGarageCard(c);
         c.click("Character/Controls/SettingsButton");
       },
       {"Settings/Menu/Low", "Settings/Menu/Close", "Settings/Menu/WebPage"}},
      {"the workshop, settings open",
       [](City& c) {
         start(c);
         everyGarageCard(c);
         c.click("Character/Controls/SettingsButton");
         c.enter("Workshop/Zone");
       },
       {"Workshop/Panels/Paint/Option1", "Workshop/Panels/Part/Option11",
        "Workshop/ShopControls/NextWheels", "Workshop/ShopControls/NextBox"}},
      {"the paint shop, its live skin open",
       [](City& c) {
         start(c);
         everyGarageCard(c);
         c.enter("PaintShop/Zone");
         c.click("PaintShop/Controls/LiveSkinButton");
       },
       {"PaintShop/Colors/Red", "PaintShop/Colors/Matte", "PaintShop/Controls/SkinField",
        "PaintShop/Controls/SkinButton", "PaintShop/Controls/TrunkButton",
        "PaintShop/LiveSkin/Field", "PaintShop/LiveSkin/Close"}},
      {"the kiosk's panel",
       [](City& c) {
         start(c);
         c.object("Character").setPosition({8, 0, 8});  // by the kiosk
         c.runtime().frame();
         c.click("Kiosk/InfoButton");
       },
       {"Kiosk/InfoButton", "Kiosk/InfoPanel/CloseButton"}},
      {"the elevator",
       [](City& c) {
         start(c);
         c.enter("Elevator/Cabin");
       },
       {"Elevator/UpButton", "Elevator/DownButton"}},
      {"the road out",
       [](City& c) {
         start(c);
         c.enter("HighwayExit");
       },
       {"HighwayExit/GoButton"}},
      {"at a car's door",
       [](City& c) {
         start(c);
         c.enter("PlayerCars/Car4");
       },
       {"PlayerCars/Car4/BoardButton"}},
      {"driving",
       [](City& c) {
         start(c);
         everyGarageCard(c);
         c.enter("PlayerCars/Car4");
         c.click("PlayerCars/Car4/BoardButton");
       },
       {"PlayerCars/Car4/DriveControls/LeaveButton"}},
  };
  for (const Screen& s : screens) {
    SCOPED_TRACE(s.name);
    City city;
    s.reach(city);
    std::vector<const UiItem*> clickables;
    const auto items = city.screen();
    for (const UiItem& item : items)
      if (clickable(item)) clickables.push_back(&item);
    for (const std::string& path : s.mustShow) {
      const bool shown = std::any_of(clickables.begin(), clickables.end(),
                                     [&](const UiItem* i) { return i->object.path() == path; });
      EXPECT_TRUE(shown) << path << " is not on the screen";
    }
    for (std::size_t i = 0; i < clickables.size(); ++i) {
      const ScreenRect& a = clickables[i]->rect;
      EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.w <= 1280 && a.y + a.h <= 720 && a.w > 0 &&
                  a.h > 0)
          << clickables[i]->object.path() << " lies off the screen";
      for (std::size_t j = i + 1; j < clickables.size(); ++j) {
        if (locks(*clickables[i], *clickables[j]) || locks(*clickables[j], *clickables[i]))
          continue;
        EXPECT_FALSE(a.overlaps(clickables[j]->rect))
            << clickables[i]->object.path() << " overlaps " << clickables[j]->object.path();
      }
    }
  }
}

// On board, the character is out of the world and so out of the car's volume: the board button
// goes (the physics tells the volume so in play; here the test does).
void drive(City& c) {
  start(c);
  everyGarageCard(c);
  c.enter("PlayerCars/Car4");
  c.click("PlayerCars/Car4/BoardButton");
  c.leave("PlayerCars/Car4");
}

TEST(UiCityScreens, TheStatisticsAndTheDrivingControlsCoverNoButtonOrField) {
  struct Shown {
    const char* name;
    std::function<void(City&)> reach;
    bool driving;
  };
  const Shown screens[] = {
      {"main menu", [](City&) {}, false},
      {"walking in the garage, full",
       [](City& c) {
         start(c);
         everyGarageCard(c);
         c.enter("Garage/Hall");
       },
       false},
      {"driving", drive, true},
      {"driving in the garage",
       [](City& c) {
         drive(c);
         c.enter("Garage/Hall");
       },
       true},
      {"driving into the workshop",
       [](City& c) {
         drive(c);
         c.enter("Workshop/Zone");
       },
       true},
  };
  struct Size {
    int width;
    int height;
  };
  for (const Shown& s : screens) {
    City city;
    s.reach(city);
    for (const Size size : {Size{1280, 720}, Size{844, 390}}) {
      SCOPED_TRACE(std::string(s.name) + " at " + std::to_string(size.width) + "x" +
                   std::to_string(size.height));
      std::vector<std::pair<std::string, ScreenRect>> laidOver{
          {"the statistics", statsRect(size.width, size.height)}};
      if (s.driving) {
        const DriveButtonRects buttons = driveButtonRects(size.width, size.height);
        for (std::size_t i = 0; i < buttons.size(); ++i)
          laidOver.emplace_back(driveButtonName(static_cast<DriveButton>(i)), buttons[i]);
        laidOver.emplace_back("the speed readout", speedReadoutRect(size.width, size.height));
      }
      int clickables = 0;
      for (const UiItem& item : city.screen(size.width, size.height)) {
        if (!clickable(item)) continue;
        ++clickables;
        for (const auto& [name, rect] : laidOver)
          EXPECT_FALSE(rect.overlaps(item.rect)) << name << " covers " << item.object.path();
      }
      EXPECT_GT(clickables, 0);
      // Each lies on the screen.
      for (const auto& [name, r] : laidOver)
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= static_cast<float>(size.width) &&
                    r.y + r.h <= static_cast<float>(size.height))
            << name;
    }
  }
}

TEST(UiCityScreens, EveryButtonOfCityHasACaptionOfItsOwnAndEveryElementARect) {
  City city;
  Scene& scene = city.runtime().scene();
  int buttons = 0;
  for (std::size_t i = 0; i < scene.componentCount(); ++i) {
    Component* c = scene.entry(i).component.get();
    if (auto* button = dynamic_cast<UiButton*>(c)) {
      ++buttons;
      EXPECT_FALSE(button->label.empty()) << button->object().path();
    }
    if (auto* element = dynamic_cast<UiElement*>(c)) {
      EXPECT_TRUE(element->rect.isSet()) << element->object().path() << " has no rect";
    }
  }
  EXPECT_GT(buttons, 100);
}

// Where the view in use shows a point of the world, in window pixels of this size.
std::optional<std::pair<float, float>> seenAt(City& c, glm::vec3 point, int width, int height) {
  const CameraRig& rig = c.runtime().cameraRig();
  if (rig.camera() == nullptr) return std::nullopt;
  const render::Pose pose{rig.eye().position, rig.eye().rotation};
  const render::Lens lens{rig.camera()->fov, rig.camera()->near, rig.camera()->far};
  const glm::vec4 clip = render::projectionMatrix(lens, static_cast<float>(width) / height) *
                         render::viewMatrix(pose) * glm::vec4(point, 1.0f);
  if (clip.w <= 0.0f) return std::nullopt;
  return std::pair{(clip.x / clip.w + 1.0f) * 0.5f * width,
                   (1.0f - clip.y / clip.w) * 0.5f * height};
}

bool isLockCover(const std::string& path) {
  return path.find("/AdLocks/Lock") != std::string::npos || path.ends_with("/Lock") ||
         path.find("/Lock/") != std::string::npos ||
         path.find("/UnlockFlags/") != std::string::npos;
}

std::vector<std::string> lockPathsShown(City& c) {
  std::vector<std::string> shown;
  for (const UiItem& item : c.screen())
    if (isLockCover(item.object.path())) shown.push_back(item.object.path());
  return shown;
}

const UiItem* itemAt(const std::vector<UiItem>& items, const std::string& path, UiKind kind) {
  for (const UiItem& item : items)
    if (item.object.path() == path && item.kind == kind) return &item;
  return nullptr;
}

void enterDealership(City& c, int steps) {
  start(c);
  c.click("Character/Controls/EnterDealershipButton");
  for (int i = 0; i < steps; ++i) c.click("Dealership/Controls/NextButton");
}

// On the main menu each locked car's cover lies over its choice, and a pointer on the choice
// meets the cover: the locked car is not chosen there.
TEST(UiCityLocks, OnTheMainMenuEachCoverLiesOverTheChoiceOfTheCarItLocks) {
  City city;
  const auto items = city.screen();
  std::vector<HitBox> boxes;
  for (const UiItem& item : items) boxes.push_back({item.rect, item.stopsPointer});
  for (int n = 1; n <= 20; ++n) {
    SCOPED_TRACE("car " + std::to_string(n));
    const std::string lock = "MainMenu/Controls/AdLocks/Lock" + std::to_string(n);
    const UiItem* choice =
        itemAt(items, "MainMenu/Controls/ChooseCar" + std::to_string(n), UiKind::Button);
    const UiItem* cover = itemAt(items, lock, UiKind::Image);
    const UiItem* watch = itemAt(items, lock + "/Watch", UiKind::Button);
    ASSERT_NE(choice, nullptr);
    ASSERT_NE(cover, nullptr) << lock << " is not on the screen";
    ASSERT_NE(watch, nullptr);
    const ScreenRect& c = choice->rect;
    for (const ScreenRect& r : {cover->rect, watch->rect})
      EXPECT_TRUE(r.x >= c.x && r.y >= c.y && r.x + r.w <= c.x + c.w && r.y + r.h <= c.y + c.h &&
                  r.overlaps(c))
          << "not over the choice of car " << n;
    const auto hit = topmostAt(boxes, c.x + c.w / 2, c.y + c.h / 2);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(items[*hit].object.path(), lock + "/Watch");
  }
}

// The covers and the unlock buttons show where cars are chosen and nowhere else; in the showroom
// only the cover of the car on show, over that car.
TEST(UiCityLocks, TheCoversShowOnlyWhereCarsAreChosen) {
  struct Place {
    const char* name;
    std::function<void(City&)> reach;
  };
  const Place nowhere[] = {
      {"walking", start},
      {"in the garage",
       [](City& c) {
         start(c);
         everyGarageCard(c);
         c.enter("Garage/Hall");
       }},
      {"in the workshop",
       [](City& c) {
         start(c);
         c.enter("Workshop/Zone");
       }},
      {"in the paint shop",
       [](City& c) {
         start(c);
         c.enter("PaintShop/Zone");
       }},
      {"on the road out",
       [](City& c) {
         start(c);
         c.enter("HighwayExit");
       }},
      {"driving", drive},
  };
  for (const Place& p : nowhere) {
    SCOPED_TRACE(p.name);
    City city;
    p.reach(city);
    EXPECT_TRUE(lockPathsShown(city).empty()) << lockPathsShown(city).front();
  }
  for (const int steps : {0, 1, 6, 19}) {
    const int n = steps + 1;
    SCOPED_TRACE("the showroom at car " + std::to_string(n));
    City city;
    enterDealership(city, steps);
    const std::string model = "Dealership/Showroom/Model" + std::to_string(n);
    std::vector<std::string> covers;
    for (const std::string& path : lockPathsShown(city))
      if (path.find("/UnlockFlags/") == std::string::npos) covers.push_back(path);
    EXPECT_EQ(covers, (std::vector<std::string>{model + "/Lock", model + "/Lock/Title",
                                                model + "/Lock/Watch"}));
    const auto items = city.screen();
    const UiItem* cover = itemAt(items, model + "/Lock", UiKind::Image);
    ASSERT_NE(cover, nullptr);
    const auto car = seenAt(city, city.object(model + "/Car").position(), 1280, 720);
    ASSERT_TRUE(car.has_value()) << "the car on show is behind the showroom camera";
    EXPECT_TRUE(cover->rect.contains(car->first, car->second))
        << "the car is seen at " << car->first << ", " << car->second;
    for (int k = 1; k <= 5; ++k)
      EXPECT_NE(itemAt(items, "Dealership/Controls/UnlockFlags/Car" + std::to_string(k) + "Button",
                       UiKind::Button),
                nullptr);
    const UiItem* number = itemAt(items, model + "/Number", UiKind::Text);
    ASSERT_NE(number, nullptr) << "the car on show has no number on the screen";
    EXPECT_EQ(static_cast<const UiText*>(number->element)->text, "Carro " + std::to_string(n));
  }
}

// The showroom's screen is the dealership's: nothing of the street (the parked cars, the
// garage's sale cards, which a parked car in the hall would keep shown) stays on it; the
// notices' words lie on their own backing.
TEST(UiCityLocks, TheShowroomShowsNothingOfTheStreetAndItsNoticesCarryTheirWords) {
  City city;
  start(city);
  city.enter("Garage/Hall");  // a body that stays in the hall
  city.click("Character/Controls/EnterDealershipButton");
  for (int i = 0; i < 3; ++i) city.click("Dealership/Controls/NextButton");  // car 4, bought
  auto items = city.screen();
  for (const UiItem& item : items) {
    const std::string path = item.object.path();
    EXPECT_TRUE(path.starts_with("Dealership/") || path.starts_with("MusicPlayer/"))
        << path << " is on the showroom's screen";
  }
  const UiItem* bought = itemAt(items, "Dealership/Controls/BoughtNotice", UiKind::Image);
  ASSERT_NE(bought, nullptr) << "the bought notice is not shown";
  EXPECT_EQ(static_cast<const UiImage*>(bought->element)->label, "Carro comprado!");

  // Three cars: the warning in place of the buy button, its words its own.
  city.click("Dealership/Controls/NextButton");
  city.click("Dealership/Controls/BuyButton");
  city.click("Character/Controls/EnterDealershipButton");
  city.click("Dealership/Controls/NextButton");
  city.click("Dealership/Controls/BuyButton");
  city.click("Character/Controls/EnterDealershipButton");
  items = city.screen();
  const UiItem* warning = itemAt(items, "Dealership/Controls/LimitWarning", UiKind::Image);
  ASSERT_NE(warning, nullptr) << "no limit warning at three cars";
  EXPECT_EQ(static_cast<const UiImage*>(warning->element)->label, "Limite: 3 carros");
  EXPECT_EQ(itemAt(items, "Dealership/Controls/LimitWarning", UiKind::Text), nullptr)
      << "the warning's words are a text of their own, off its backing";
}

}  // namespace
}  // namespace rodovia::ui
