/*
 * Builds a small world in code and gives the tests actions to drive it. The constructor fills the
 * registry, creates the runtime over it, builds the dealership and the garage in the order the
 * options ask for, and only then points the two components at each other. The actions change that
 * shared scene directly, through runtime clicks or through a looked-up operation. What one
 * component does reaches the other over later frames, so a test decides with frames() how much of
 * it has happened.
 */
#include "ownership/FleetScene.h"

#include <stdexcept>
#include <variant>

#include "engine/Binding.h"
#include "engine/SceneLoader.h"
#include "ownership/CarSlots.h"

namespace rodovia::testing {

namespace {

// Finds T's description in the runtime's registry under T::typeName and creates the component from
// it, so the downcast holds as long as T was registered under that name. T must be registered
// before the call, because the lookup result is dereferenced directly.
template <class T>
T& add(Runtime& runtime, SceneObject object) {
  const TypeDescription* type = runtime.registry().find(T::typeName);
  return static_cast<T&>(createComponent(runtime.scene(), object, *type));
}

// Names count from 1 while the returned vector counts from 0, so slot 7 of the world cars is the
// object named Car8.
std::vector<SceneObject> createRow(Scene& scene, SceneObject parent, const std::string& prefix,
                                   std::size_t count, bool active) {
  std::vector<SceneObject> row;
  for (std::size_t i = 0; i < count; ++i) {
    row.push_back(scene.create(prefix + std::to_string(i + 1), parent));
    row.back().setActive(active);
  }
  return row;
}

// Turns binding text into a listener. Both std::get calls throw std::bad_variant_access on any
// other alternative, so a binding that does not parse or resolve stops the test while the scene is
// being built.
UiButton::Listener bound(SceneObject target, const std::string& binding, const Registry& registry) {
  auto bindingSpec = std::get<BindingSpec>(parseBinding(binding));
  return std::get<UiButton::Listener>(bindTo(target, bindingSpec, registry));
}

Registry fleetRegistry() {
  Registry registry;
  addHostComponents(registry);
  registry.add<SelectionCar>();
  registry.add<Garagem>();
  return registry;
}

}  // namespace

FleetScene::FleetScene(FleetOptions options) : registry(fleetRegistry()), runtime(registry, log) {
  if (options.garageFirst) buildGarage();
  buildDealership(options);
  if (!options.garageFirst) buildGarage();
  // The cross references wait until here because, with either build order, one of the two
  // components does not exist yet while the other is being built.
  dealer->ScriptGaragem.set(garage);
  garage->Script.set(dealer);
}

void FleetScene::buildDealership(const FleetOptions& options) {
  Scene& scene = runtime.scene();
  dealership = scene.create("Dealership");
  dealer = &add<SelectionCar>(runtime, dealership);
  // The component starts disabled, so a test that never enters the dealership has to enable it by
  // hand, as the menu test with three cars placed does.
  dealer->setEnabled(false);

  showroom = scene.create("Showroom", dealership);
  models = createRow(scene, showroom, "Model", options.models, false);
  showroomCamera = scene.create("Camera", dealership);
  showroomControls = scene.create("Controls", dealership);
  for (SceneObject o : {showroom, showroomCamera, showroomControls}) o.setActive(false);
  nextObject = scene.create("NextButton", showroomControls);
  previousObject = scene.create("PreviousButton", showroomControls);
  buyObject = scene.create("BuyButton", showroomControls);
  limitWarning = scene.create("LimitWarning", showroomControls);
  // The warning needs its own flag off: its parent is off for now, but enterDealership switches
  // the parent on and would show the warning with it.
  limitWarning.setActive(false);
  noticeObject = scene.create("BoughtNotice", showroomControls);
  add<UiButton>(runtime, nextObject);
  add<UiButton>(runtime, previousObject);
  add<UiButton>(runtime, buyObject)
      .setBindings({bound(dealership, "Dealership:SelectionCar.Iniciar", registry),
                    bound(dealership, "Dealership:SelectionCar.AcoountSpawns", registry)});
  add<UiImage>(runtime, noticeObject);

  character = scene.create("Character");
  characterCamera = scene.create("Camera", character);
  characterControls = scene.create("Controls", character);

  SceneObject parking = scene.create("PlayerCars");
  worldCars = createRow(scene, parking, "Car", options.worldCars, false);

  dealer->CarrosSeleçao.assign(models);
  dealer->CarrosJogador.assign(worldCars);
  dealer->BotaoProximo = nextObject;
  dealer->BotaoAnterior = previousObject;
  dealer->BotaoIniciar = buyObject;
  // This is the last index of the default twenty slots, and it stays 19 when the options ask for
  // other lengths.
  dealer->QuantidadeCarros = 19.0f;
  dealer->CameraSeleçao = showroomCamera;
  dealer->AvisoLimiteCarros = limitWarning;
  dealer->AvisoCarroComprado.set(&noticeObject.getComponent<UiImage>());
  dealer->Personagem = character;
  dealer->CamPerso = characterCamera;
  dealer->CanvasPerso = characterControls;
  dealer->CarrosConsecionaria = showroom;
  dealer->CanvasConsecionaria = showroomControls;
  // The flags have a length of their own, so a test can make them shorter or longer than the
  // models and world cars.
  dealer->CarrosComprados.assign(std::vector<bool>(options.boughtFlags, false));
}

void FleetScene::buildGarage() {
  Scene& scene = runtime.scene();
  garageObject = scene.create("Garage");
  garage = &add<Garagem>(runtime, garageObject);
  groups = createRow(scene, garageObject, "Group", kCarSlots, false);
  garage->CarrosDrop.assign(std::vector<bool>(kCarSlots, false));
  garage->GroupsCarros1.assign(groups);
}

void FleetScene::enterDealership() {
  for (SceneObject o : {showroom, showroomCamera, showroomControls}) o.setActive(true);
  for (SceneObject o : {character, characterCamera, characterControls}) o.setActive(false);
  dealer->EntrarConsecionaria();
}

// The slot counts from 0. The index is set after entering, and one frame runs before the click so
// that the refresh has seen the new slot.
void FleetScene::buy(std::int32_t slot) {
  enterDealership();
  dealer->IndexCar = slot;
  frames();
  click(buyObject);
}

// The operation number is one above the slot: sell(6) concerns slot 5. A number without an
// operation throws, naming it, and no frame runs here.
void FleetScene::sell(int n) {
  const OperationInfo* sale =
      registry.find(Garagem::typeName)->operation("Venda" + std::to_string(n));
  if (sale == nullptr) throw std::logic_error("Garagem has no Venda" + std::to_string(n));
  sale->invoke(*garage, "");
}

std::vector<std::pair<SceneObject, bool>> FleetScene::switchedByAPurchase() const {
  return {{character, true}, {characterCamera, true}, {characterControls, true},
          {showroom, false}, {showroomCamera, false}, {showroomControls, false}};
}

void FleetScene::frames(int n) {
  for (int i = 0; i < n; ++i) runtime.frame();
}

// Taking the log hands over the ordinary lines too, and those are dropped here.
std::vector<std::string> FleetScene::takeErrors() {
  std::vector<std::string> errors;
  for (const LogLine& line : log.take())
    if (line.error) errors.push_back(line.text);
  return errors;
}

}  // namespace rodovia::testing
