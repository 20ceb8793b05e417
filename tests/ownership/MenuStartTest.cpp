// The main-menu start: a choice shows only that slot's start button; starting places the car
// like a purchase but counts it without the three-car test.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/SceneLoader.h"
#include "host/Errors.h"
#include "ownership/FleetScene.h"
#include "ownership/SelectionCarMenu.h"

namespace rodovia::testing {
namespace {

// Adds a main menu to the default fleet. The base constructor has already run, so dealer and
// garage can be linked here, but the menu's type must be registered before the lookup that creates
// its component.
struct MenuScene : FleetScene {
  MenuScene() {
    registry.add<SelectionCarMenu>();
    Scene& scene = runtime.scene();
    SceneObject menuObject = scene.create("MainMenu");
    camera = scene.create("Camera", menuObject);
    controls = scene.create("Controls", menuObject);
    for (int i = 0; i < 20; ++i)
      startButtons.push_back(scene.create("Start" + std::to_string(i + 1), controls));
    menu = &static_cast<SelectionCarMenu&>(
        createComponent(scene, menuObject, *registry.find(SelectionCarMenu::typeName)));
    menu->Script.set(dealer);
    menu->ScriptGaragem.set(garage);
    menu->CameraMenu = camera;
    menu->CanvasMenu = controls;
    menu->BotoesIniciar.assign(startButtons);
  }
  // Reads the buttons' own flags, so switching off the controls above them does not change the
  // result.
  std::vector<bool> shownStartButtons() const {
    std::vector<bool> shown;
    for (SceneObject b : startButtons) shown.push_back(b.activeSelf());
    return shown;
  }
  SceneObject camera, controls;
  std::vector<SceneObject> startButtons;
  SelectionCarMenu* menu = nullptr;
};

// Comparing the whole list proves that the other nineteen buttons are off. The second choice
// matters as much as the first: Carro1 has to switch off button 19 as well as show button 0.
TEST(MenuStart, AChoiceShowsOnlyThatSlotsStartButton) {
  MenuScene world;
  world.menu->Carro20();
  std::vector<bool> expected(20, false);
  expected[19] = true;
  EXPECT_EQ(world.shownStartButtons(), expected);
  EXPECT_EQ(world.menu->IndexVehicle, 19);
  world.menu->Carro1();
  expected[19] = false;
  expected[0] = true;
  EXPECT_EQ(world.shownStartButtons(), expected);
}

TEST(MenuStart, StartingWithThreeCarsPlacedMakesFourAndTheDealershipThenRefuses) {
  MenuScene world;
  // No one enters the dealership in this test, so the component is enabled by hand for the frame
  // below to run its refresh.
  world.dealer->setEnabled(true);
  // The count is written directly, without buying three cars, so the start alone takes it from 3
  // to 4.
  world.dealer->CarrosSpawnados = 3.0f;
  world.menu->Carro8();
  world.menu->Iniciar();
  EXPECT_EQ(world.dealer->CarrosSpawnados, 4.0f);
  EXPECT_TRUE(world.worldCars[7].activeSelf());
  EXPECT_TRUE(world.dealer->CarrosComprados[7]);
  EXPECT_TRUE(world.garage->CarrosDrop[7]);
  EXPECT_TRUE(world.groups[7].activeSelf());
  EXPECT_TRUE(world.character.activeSelf());
  EXPECT_FALSE(world.camera.activeSelf());
  EXPECT_FALSE(world.controls.activeSelf());
  world.frames();
  EXPECT_FALSE(world.dealer->LimiteDeVeiculos) << "the flag is for exactly three";
  world.dealer->IndexCar = 2;
  // With four counted, the dealership's own start leaves slot 2 unplaced, and it does so without
  // logging an error.
  world.dealer->Iniciar();
  EXPECT_FALSE(world.worldCars[2].activeSelf());
  EXPECT_TRUE(world.takeErrors().empty());
}

// No choice is made, so the index keeps its initial 0. Two starts raise the count to 2, while slot
// 0 remains the one car shown.
TEST(MenuStart, StartingTwiceCountsTwiceAndPlacesOnceAndNoChoiceMeansTheScenesSlot) {
  MenuScene world;
  world.menu->Iniciar();  // IndexVehicle 0 from the scene
  world.menu->Iniciar();
  EXPECT_EQ(world.dealer->CarrosSpawnados, 2.0f);
  EXPECT_TRUE(world.worldCars[0].activeSelf());
  for (int k = 1; k < 20; ++k)
    EXPECT_FALSE(world.worldCars[static_cast<std::size_t>(k)].activeSelf());
}

// A choice outside the twenty slots still counts a car, and places none.
class MenuStartOutsideTheSlots : public ::testing::TestWithParam<std::int32_t> {};

// The values are the nearest index on either side of 0 to 19 and one further out. The count still
// goes from 0 to 1, but the menu stays up and no error is logged.
TEST_P(MenuStartOutsideTheSlots, CountsACarAndPlacesNone) {
  MenuScene world;
  // The character is hidden first, since otherwise the check that it stays hidden could not tell
  // whether the start had shown it.
  world.character.setActive(false);
  world.menu->IndexVehicle = GetParam();
  world.menu->Iniciar();
  EXPECT_EQ(world.dealer->CarrosSpawnados, 1.0f);
  for (std::int32_t k = 0; k < 20; ++k) {
    EXPECT_FALSE(world.worldCars[static_cast<std::size_t>(k)].activeSelf()) << "slot " << k;
    EXPECT_FALSE(world.dealer->CarrosComprados[k]) << "slot " << k;
    EXPECT_FALSE(world.garage->CarrosDrop[k]) << "slot " << k;
  }
  EXPECT_FALSE(world.character.activeSelf());
  EXPECT_TRUE(world.camera.activeSelf());
  EXPECT_TRUE(world.controls.activeSelf());
  EXPECT_TRUE(world.takeErrors().empty());
}

INSTANTIATE_TEST_SUITE_P(Indices, MenuStartOutsideTheSlots, ::testing::Values(-1, 20, 25));

// A start with a reference left empty stops at the step that needs it; what was done before
// keeps its effect. Without the dealership that is before the count.
struct MenuFailureCase {
  const char* name;
  bool withDealership;
  bool withGarage;
  float count;  // CarrosSpawnados afterwards
  bool placed;  // the car, the character, the menu switched off and the bought flag
};

class MenuStartFailure : public ::testing::TestWithParam<MenuFailureCase> {};

// Carro6 selects slot 5, and Iniciar must throw MissingReference in both cases. The garage's flag
// and group for that slot stay off in both, because the start never gets as far as changing them.
TEST_P(MenuStartFailure, StopsAtTheStepThatNeedsTheMissingReference) {
  const MenuFailureCase& c = GetParam();
  MenuScene world;
  world.character.setActive(false);
  // This empties only the menu's reference. The scene's own dealer and garage pointers stay valid,
  // so the checks below can still read both components.
  if (!c.withDealership) world.menu->Script.reset();
  if (!c.withGarage) world.menu->ScriptGaragem.reset();
  world.menu->Carro6();
  EXPECT_THROW(world.menu->Iniciar(), MissingReference);
  EXPECT_EQ(world.dealer->CarrosSpawnados, c.count);
  EXPECT_EQ(world.worldCars[5].activeSelf(), c.placed);
  EXPECT_EQ(world.character.activeSelf(), c.placed);
  EXPECT_EQ(world.camera.activeSelf(), !c.placed);
  EXPECT_EQ(world.controls.activeSelf(), !c.placed);
  EXPECT_EQ(world.dealer->CarrosComprados[5], c.placed);
  EXPECT_FALSE(world.garage->CarrosDrop[5]);
  EXPECT_FALSE(world.groups[5].activeSelf());
}

// Without the dealership nothing is counted or placed, so 0 and false. Without the garage the
// start has already counted one car, placed it, shown the character and closed the menu before it
// throws, so 1 and true.
INSTANTIATE_TEST_SUITE_P(References, MenuStartFailure,
                         ::testing::Values(MenuFailureCase{"NoDealership", false, true, 0.0f,
                                                           false},
                                           MenuFailureCase{"NoGarage", true, false, 1.0f, true}),
                         [](const auto& tc) { return std::string(tc.param.name); });

}  // namespace
}  // namespace rodovia::testing
