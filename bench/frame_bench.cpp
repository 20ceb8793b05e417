// One frame of the whole City, with the services of a headless run (the preference store, the
// house ad network, downloads, the file picker) and its physics, and the two per-frame passes of
// the fleet state on their own: the dealership's refresh and the garage's copy. The world is
// first brought to where the refresh does real work: the player has started with a car from the
// main menu, bought two more in the dealership and come back in. The frame is timed with the
// cars parked, with one of them driven in circles, and without physics at all, for the share
// the physics takes; and with the recording of `play --record` after each frame.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "app/Commands.h"
#include "app/GameComponents.h"
#include "app/RunDownloads.h"
#include "app/RunServices.h"
#include "engine/GameLog.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "host/VehicleController.h"
#include "ownership/Garagem.h"
#include "ownership/SelectionCar.h"
#include "physics/ScenePhysics.h"
#include "scenario/ScenarioRecording.h"

namespace rodovia {
namespace {

class City {
 public:
  explicit City(bool physics = true)
      : services_(benchOptions(), log_),
        downloads_(services_.platform().cacheFolder, "none"),
        runtime_(registry_, log_, SceneCatalogue(RODOVIA_SOURCE_DIR "/scenes")) {
    runtime_.setPlatform(services_.platform(&downloads_.web()));
    if (physics) runtime_.setSimulation(std::make_unique<physics::ScenePhysics>());
    if (auto error = runtime_.loadSceneNow("City")) fail(*error);
    runtime_.frame();
    click("MainMenu/Controls/StartCar1");  // the game opens on the main menu
    runtime_.frame();
    buy(4);
    buy(9);
    click("Character/Controls/EnterDealershipButton");
    runtime_.frame();
    runtime_.frame();
    for (const LogLine& line : log_.take())
      if (line.error) fail(line.text);
  }

  Runtime& runtime() { return runtime_; }
  // Takes the wheel of the first car in the world and holds the controls for circles.
  void driveInCircles() {
    for (const SceneObject& car : scene().children(scene().find("PlayerCars")))
      if (car.activeInWorld()) {
        car.getComponent<VehicleController>().setEnabled(true);
        runtime_.setControls({0.5f, 0.6f, false, {0, 0}});
        for (int i = 0; i < 120; ++i) runtime_.frame();  // under way
        return;
      }
    fail("no car of PlayerCars is in the world");
  }
  template <class T>
  T& component(const char* path) {
    return scene().find(path).getComponent<T>();
  }

 private:
  static RunOptions benchOptions() {
    RunOptions options;
    options.adsConfig = RODOVIA_SOURCE_DIR "/config/ads.json";
    options.cacheDir = RODOVIA_BENCH_CACHE;
    return options;
  }
  static Registry gameRegistry() {
    Registry out;
    addAllComponents(out);
    return out;
  }
  [[noreturn]] static void fail(const std::string& why) {
    std::cerr << "frame_bench: City is not ready: " << why << "\n";
    std::exit(1);
  }
  Scene& scene() { return runtime_.scene(); }

  void click(const char* path) {
    if (runtime_.click(scene().find(path)) != Runtime::Click::Delivered)
      fail(std::string("the click on ") + path + " was not delivered");
  }
  void buy(int slot) {
    click("Character/Controls/EnterDealershipButton");
    runtime_.frame();
    component<SelectionCar>("Dealership").IndexCar = slot;
    runtime_.frame();
    click("Dealership/Controls/BuyButton");
    runtime_.frame();
  }

  Registry registry_ = gameRegistry();
  GameLog log_;
  // The services outlive the runtime, whose components hold their ads.
  RunServices services_;
  RunDownloads downloads_;
  Runtime runtime_;
};

void timeFrames(benchmark::State& state, City& city) {
  Runtime& runtime = city.runtime();
  for (auto _ : state) runtime.frame();
  const auto components = static_cast<double>(runtime.scene().componentCount());
  state.counters["components"] = components;
  state.counters["per_component"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * components,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_CityFrame(benchmark::State& state) {
  City city;
  timeFrames(state, city);
}
BENCHMARK(BM_CityFrame);

void BM_CityFrameDriving(benchmark::State& state) {
  City city;
  city.driveInCircles();
  timeFrames(state, city);
}
BENCHMARK(BM_CityFrameDriving);

// A frame as `play --record` runs it: the frame, then the recording of what it ran with.
void BM_CityFrameRecorded(benchmark::State& state) {
  City city;
  Runtime& runtime = city.runtime();
  ScenarioRecording recording;
  for (auto _ : state) {
    runtime.frame();
    recording.frame(runtime);
  }
  state.counters["recorded_frames"] = static_cast<double>(recording.frames());
}
BENCHMARK(BM_CityFrameRecorded);

// The recording's part alone, to set beside BM_CityFrame.
void BM_RecordingOfACityFrame(benchmark::State& state) {
  City city;
  Runtime& runtime = city.runtime();
  runtime.frame();
  ScenarioRecording recording;
  for (auto _ : state) recording.frame(runtime);
}
BENCHMARK(BM_RecordingOfACityFrame);

void BM_CityFrameWithoutPhysics(benchmark::State& state) {
  City city(false);
  timeFrames(state, city);
}
BENCHMARK(BM_CityFrameWithoutPhysics);

void BM_SelectionCarRefresh(benchmark::State& state) {
  City city;
  auto& dealer = city.component<SelectionCar>("Dealership");
  for (auto _ : state) {
    dealer.onFrame();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SelectionCarRefresh);

void BM_GaragemCopy(benchmark::State& state) {
  City city;
  auto& garage = city.component<Garagem>("Garage");
  for (auto _ : state) {
    garage.onFrame();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_GaragemCopy);

}  // namespace
}  // namespace rodovia

BENCHMARK_MAIN();
