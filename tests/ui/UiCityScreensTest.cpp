// City's screens as a player meets them, laid out at 1280 x 720: on each, every button and field
// lies inside the screen and no two of them overlap; every button says what it does in words of
// its own (a label, not its object's name). What the window lays over them (F3's statistics, and
// while driving the pedals, steering buttons and speed readout) covers none of them, on a
// desktop's window and on a phone's.

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "host/Ui.h"
#include "host/UiButton.h"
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

struct Screen {
  const char* name;
  std::function<void(City&)> reach;
  std::vector<std::string> mustShow;  // clickable elements the screen is for
};

TEST(UiCityScreens, EachScreenKeepsItsButtonsAndFieldsApartAndOnTheScreen) {
  const Screen screens[] = {
      {"main menu", [](City&) {}, {"MainMenu/Controls/ChooseCar1", "MainMenu/Controls/StartCar1"}},
      {"walking in the garage, full, and the ad wall",
       [](City& c) {
         start(c);
         everyGarageCard(c);
         c.enter("Garage/Hall");
       },
       {"Character/Controls/EnterDealershipButton", "Character/Controls/SettingsButton",
        "Garage/Sales/Group4/SellButton", "AdLocks/Lock20/Watch", "UnlockFlags/Car5Button",
        "MusicPlayer/Panel/Open"}},
      {"the dealership",
       [](City& c) {
         start(c);
         everyGarageCard(c);
         c.click("Character/Controls/EnterDealershipButton");
         c.click("Dealership/Controls/NextButton");
       },
       {"Dealership/Controls/PreviousButton", "Dealership/Controls/NextButton",
        "Dealership/Controls/BuyButton", "Dealership/Controls/LeaveButton"}},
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
         c.enter("Workshop/Entrance");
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
         c.enter("Elevator");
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
      for (std::size_t j = i + 1; j < clickables.size(); ++j)
        EXPECT_FALSE(a.overlaps(clickables[j]->rect))
            << clickables[i]->object.path() << " overlaps " << clickables[j]->object.path();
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
      {"walking in the garage, full, and the ad wall",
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
         c.enter("Workshop/Entrance");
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

}  // namespace
}  // namespace rodovia::ui
