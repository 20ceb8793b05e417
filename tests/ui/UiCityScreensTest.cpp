// City's screens as a player meets them, laid out at 1280 x 720: on each, every button and field
// lies inside the screen and no two of them overlap; every button says what it does in words of
// its own (a label, not its object's name).

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameComponents.h"
#include "engine/GameLog.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/SceneCatalogue.h"
#include "host/Ui.h"
#include "host/UiButton.h"
#include "ui/UiScene.h"

namespace rodovia::ui {
namespace {

class City {
 public:
  City() : runtime_(registry(), log_, SceneCatalogue(std::string(RODOVIA_SOURCE_DIR) + "/scenes")) {
    const auto problem = runtime_.loadSceneNow("City");
    EXPECT_FALSE(problem.has_value()) << *problem;
    runtime_.frame();
  }

  SceneObject object(const std::string& path) {
    const SceneObject o = runtime_.scene().find(path);
    EXPECT_TRUE(o.alive()) << path;
    return o;
  }
  void click(const std::string& path) {
    EXPECT_EQ(runtime_.click(object(path)), Runtime::Click::Delivered) << path;
    runtime_.frame();
  }
  // As if the character walked into the volume there.
  void enter(const std::string& path) {
    runtime_.deliverTrigger(object(path), true);
    runtime_.frame();
  }
  std::vector<UiItem> screen() {
    return UiScene(runtime_.registry()).collect(runtime_.scene(), 1280, 720);
  }
  Runtime& runtime() { return runtime_; }

 private:
  static const Registry& registry() {
    static const Registry r = [] {
      Registry made;
      addAllComponents(made);
      return made;
    }();
    return r;
  }
  GameLog log_;
  Runtime runtime_;
};

void start(City& c) {
  c.click("MainMenu/Controls/ChooseCar4");
  c.click("MainMenu/Controls/StartCar4");
}

// Three cars owned (the most at once) and every garage card shown, as if each slot were owned:
// any three of them can be.
void everyGarageCard(City& c) {
  for (int k = 1; k <= 20; ++k) c.object("Garage/Group" + std::to_string(k)).setActive(true);
}

struct Screen {
  const char* name;
  std::function<void(City&)> reach;
  std::vector<std::string> mustShow;  // clickable elements the screen is for
};

TEST(UiCityScreens, EachScreenKeepsItsButtonsAndFieldsApartAndOnTheScreen) {
  const Screen screens[] = {
      {"main menu", [](City&) {}, {"MainMenu/Controls/ChooseCar1", "MainMenu/Controls/StartCar1"}},
      {"walking, with the garage full and the ad wall",
       [](City& c) {
         start(c);
         everyGarageCard(c);
       },
       {"Character/Controls/EnterDealershipButton", "Character/Controls/SettingsButton",
        "Garage/Group4/SellButton", "AdLocks/Lock20/Watch", "UnlockFlags/Car5Button",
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
