#pragma once
// A small world for the dealership and the garage, built in code: the dealership with its
// showroom models, camera and controls, the walking character, the player's world cars and the
// garage with a group per slot. Fields are set as a level designer would set them for City; a
// test changes what it is about (array lengths, references, the order of the two components).

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/GameLog.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "host/Ui.h"
#include "host/UiButton.h"
#include "ownership/Garagem.h"
#include "ownership/SelectionCar.h"

namespace rodovia::testing {

struct FleetOptions {
  // Scene order decides whether the garage copies its flags before or after the dealership's
  // refresh within a frame.
  bool garageFirst = false;
  std::size_t models = 20;
  std::size_t worldCars = 20;
  std::size_t boughtFlags = 20;
};

class FleetScene {
 public:
  explicit FleetScene(FleetOptions options = {});

  // What the scene's entrance button does: show the showroom, hide the character, then
  // EntrarConsecionaria.
  void enterDealership();
  // Enters, selects `slot`, lets the refresh run and clicks the buy button.
  void buy(std::int32_t slot);
  // The garage's sale operation numbered `n` (1 to 20), looked up as a scene binding would be.
  void sell(int n);
  void frames(int n = 1);
  Runtime::Click click(SceneObject object) { return runtime.click(object); }
  // The error lines logged since the previous call.
  std::vector<std::string> takeErrors();

  // The six objects a purchase switches, each with whether it is shown afterwards. Tests read
  // each object's own flag: the character's camera and controls are the character's children
  // here, as in City, so what shows in the world follows the character's flag alone.
  std::vector<std::pair<SceneObject, bool>> switchedByAPurchase() const;

  UiButton& buyButton() const { return buyObject.getComponent<UiButton>(); }
  UiImage& boughtNotice() const { return noticeObject.getComponent<UiImage>(); }

  Registry registry;
  GameLog log;
  Runtime runtime;

  SceneObject dealership, showroom, showroomCamera, showroomControls;
  SceneObject nextObject, previousObject, buyObject, limitWarning, noticeObject;
  SceneObject character, characterCamera, characterControls;
  SceneObject garageObject;
  std::vector<SceneObject> models, worldCars, groups;

  SelectionCar* dealer = nullptr;
  Garagem* garage = nullptr;

 private:
  void buildDealership(const FleetOptions& options);
  void buildGarage();
};

}  // namespace rodovia::testing
