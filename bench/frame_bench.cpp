// One frame of the whole City, with the services of a headless run (the preference store, the
// house ad network, downloads, the file picker) and its physics, and the two per-frame passes of
// the fleet state on their own: the dealership's refresh and the garage's copy. The world is
// first brought to where the refresh does real work: the player has started with a car from the
// main menu, bought two more in the dealership and come back in. The frame is timed with the
// cars parked, with one of them driven in circles, and without physics at all, for the share
// the physics takes; and with the recording of `play --record` after each frame.
//
// Beside them, what a frame is measured against: one virtual call on each of City's components,
// the components of a type kept together (BM_VirtualCallOnEachComponent); a frame of City should
// cost at most twice that. And City copied 1, 2, 4 and 8 times on a grid (BM_ScaledCityFrame):
// its per_component figure should stay flat as the world grows.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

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

void timeFrames(benchmark::State& state, Runtime& runtime) {
  for (auto _ : state) runtime.frame();
  const auto components = static_cast<double>(runtime.scene().componentCount());
  state.counters["components"] = components;
  state.counters["per_component"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * components,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_CityFrame(benchmark::State& state) {
  City city;
  timeFrames(state, city.runtime());
}
BENCHMARK(BM_CityFrame);

void BM_CityFrameDriving(benchmark::State& state) {
  City city;
  city.driveInCircles();
  timeFrames(state, city.runtime());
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
  timeFrames(state, city.runtime());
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

// --- The floor: one virtual call on each component, pooled by type -------------------------

struct Probe {
  virtual ~Probe() = default;
  virtual void tick() = 0;
};
template <int N>
struct ProbeOf final : Probe {
  std::uint64_t ticks = 0;
  void tick() override { ticks += N + 1; }
};
struct Pool {
  virtual ~Pool() = default;
  std::vector<Probe*> members;
};
template <int N>
struct PoolOf final : Pool {
  explicit PoolOf(std::size_t count) : items(count) {
    for (auto& item : items) members.push_back(&item);
  }
  std::vector<ProbeOf<N>> items;
};
// Pools of a few classes, so the calls go through more than one table as a frame's do.
std::unique_ptr<Pool> poolOf(std::size_t kind, std::size_t count) {
  switch (kind % 4) {
    case 0:
      return std::make_unique<PoolOf<0>>(count);
    case 1:
      return std::make_unique<PoolOf<1>>(count);
    case 2:
      return std::make_unique<PoolOf<2>>(count);
    default:
      return std::make_unique<PoolOf<3>>(count);
  }
}

void BM_VirtualCallOnEachComponent(benchmark::State& state) {
  City city;
  Scene& scene = city.runtime().scene();
  std::map<std::string, std::size_t, std::less<>> perType;
  for (std::size_t i = 0; i < scene.componentCount(); ++i)
    ++perType[std::string(scene.entry(i).component->typeName())];
  std::vector<std::unique_ptr<Pool>> pools;
  for (const auto& [type, count] : perType) pools.push_back(poolOf(pools.size(), count));
  for (auto _ : state) {
    for (const auto& pool : pools)
      for (Probe* p : pool->members) p->tick();
    benchmark::ClobberMemory();
  }
  state.counters["components"] = static_cast<double>(scene.componentCount());
}
BENCHMARK(BM_VirtualCallOnEachComponent);

// --- City copied on a grid -------------------------------------------------------------------

// City's objects under one root of their own ("City3"), its references and bindings pointing
// inside that root, so each copy plays by itself.
nlohmann::json cityCopy(const nlohmann::json& city, int index, float x, float z) {
  const std::string root = "City" + std::to_string(index);
  std::set<std::string, std::less<>> paths;
  const auto collect = [&](const auto& self, const nlohmann::json& objects,
                           const std::string& prefix) -> void {
    for (const auto& o : objects) {
      const std::string path = prefix + o.at("name").get<std::string>();
      paths.insert(path);
      if (o.contains("children")) self(self, o["children"], path + "/");
    }
  };
  collect(collect, city.at("objects"), "");
  const auto repath = [&](const auto& self, nlohmann::json& value) -> void {
    if (value.is_string()) {
      const std::string text = value.get<std::string>();
      const std::size_t colon = text.find(':');
      if (paths.contains(text))
        value = root + "/" + text;
      else if (colon != std::string::npos &&
               paths.contains(std::string_view(text).substr(0, colon)))
        value = root + "/" + text;  // a binding: Object:Component.Operation
    } else if (value.is_array() || value.is_object()) {
      for (auto& v : value) self(self, v);
    }
  };
  nlohmann::json children = city.at("objects");
  for (auto& o : children) {
    const auto walk = [&](const auto& self, nlohmann::json& object) -> void {
      if (object.contains("components"))
        for (auto& c : object["components"]) {
          if (c.contains("fields")) repath(repath, c["fields"]);
          if (c.contains("onClick")) repath(repath, c["onClick"]);
        }
      if (object.contains("children"))
        for (auto& child : object["children"]) self(self, child);
    };
    walk(walk, o);
  }
  return {{"name", root}, {"position", {x, 0.0f, z}}, {"children", std::move(children)}};
}

// Writes "CityTimesN" into the bench's cache folder and returns that folder.
std::filesystem::path writeScaledCity(int copies) {
  std::ifstream in(RODOVIA_SOURCE_DIR "/scenes/City.json");
  const nlohmann::json city = nlohmann::json::parse(in);
  nlohmann::json scaled = {{"scene", "CityTimes" + std::to_string(copies)},
                           {"materials", city.at("materials")},
                           {"objects", nlohmann::json::array()}};
  const int side = copies <= 1 ? 1 : copies <= 4 ? 2 : 3;
  for (int i = 0; i < copies; ++i)
    scaled["objects"].push_back(cityCopy(city, i + 1, 400.0f * static_cast<float>(i % side),
                                         400.0f * static_cast<float>(i / side)));
  const std::filesystem::path folder = RODOVIA_BENCH_CACHE "/scaled-scenes";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / ("CityTimes" + std::to_string(copies) + ".json")) << scaled.dump();
  return folder;
}

void BM_ScaledCityFrame(benchmark::State& state) {
  const int copies = static_cast<int>(state.range(0));
  const std::filesystem::path folder = writeScaledCity(copies);
  Registry registry;
  addAllComponents(registry);
  GameLog log;
  RunOptions options;
  options.adsConfig = RODOVIA_SOURCE_DIR "/config/ads.json";
  options.cacheDir = RODOVIA_BENCH_CACHE;
  RunServices services(options, log);
  RunDownloads downloads(services.platform().cacheFolder, "none");
  Runtime runtime(registry, log, SceneCatalogue(folder));
  runtime.setPlatform(services.platform(&downloads.web()));
  runtime.setSimulation(std::make_unique<physics::ScenePhysics>());
  if (auto error = runtime.loadSceneNow("CityTimes" + std::to_string(copies))) {
    state.SkipWithError(error->c_str());
    return;
  }
  for (int i = 0; i < 120; ++i) runtime.frame();  // settled: cars asleep, starts run
  log.take();
  timeFrames(state, runtime);
}
BENCHMARK(BM_ScaledCityFrame)->Arg(1)->Arg(2)->Arg(4)->Arg(8);

}  // namespace
}  // namespace rodovia

BENCHMARK_MAIN();
