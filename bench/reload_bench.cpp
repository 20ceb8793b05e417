// The window's reload of City (`play --watch`), headless: from the changed file to the first
// frame of the new scene (read, checked with check's rules, the scene replaced, the player put
// back, one frame), and its parts on their own. The player has started from the main menu and
// walks, as a designer trying a change would.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "app/Commands.h"
#include "app/GameComponents.h"
#include "app/RunDownloads.h"
#include "app/RunServices.h"
#include "app/SceneCheck.h"
#include "engine/GameLog.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "frontend/ReloadStep.h"
#include "physics/ScenePhysics.h"

namespace rodovia {
namespace {

const std::filesystem::path kScenes = RODOVIA_SOURCE_DIR "/scenes";

class City {
 public:
  City()
      : services_(benchOptions(), log_),
        downloads_(services_.platform().cacheFolder, "none"),
        runtime_(registry_, log_, SceneCatalogue(kScenes)) {
    runtime_.setPlatform(services_.platform(&downloads_.web()));
    runtime_.setSimulation(std::make_unique<physics::ScenePhysics>());
    runtime_.setPictureReader(assetPictures(assets()));
    runtime_.setPrefabs(SceneCatalogue(assets() / "prefabs"));
    if (auto error = runtime_.loadSceneNow("City")) fail(*error);
    runtime_.frame();
    if (runtime_.click(runtime_.scene().find("MainMenu/Controls/StartCar1")) !=
        Runtime::Click::Delivered)
      fail("the main menu's start was not delivered");
    for (int i = 0; i < 10; ++i) runtime_.frame();
    for (const LogLine& line : log_.take())
      if (line.error) fail(line.text);
  }

  Runtime& runtime() { return runtime_; }
  const Registry& registry() const { return registry_; }
  static std::filesystem::path assets() { return assetFolderBeside(kScenes); }
  frontend::DocumentCheck check() const {
    return [this](const SceneDocument& document, std::vector<Problem>& warnings) {
      return checkDocument(document, assets(), registry_, warnings);
    };
  }
  [[noreturn]] static void fail(const std::string& why) {
    std::cerr << "reload_bench: " << why << "\n";
    std::exit(1);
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

  Registry registry_ = gameRegistry();
  GameLog log_;
  RunServices services_;  // outlives the runtime, whose components hold its ads
  RunDownloads downloads_;
  Runtime runtime_;
};

// The whole of it: what the window does between seeing the file quiet and showing it.
void BM_ReloadCityToItsFirstFrame(benchmark::State& state) {
  City city;
  const frontend::DocumentCheck check = city.check();
  for (auto _ : state) {
    const frontend::ReloadOutcome outcome = frontend::reloadScene(city.runtime(), check);
    if (!outcome.replaced) City::fail("City was not reloaded");
    city.runtime().frame();
  }
  state.counters["objects"] = static_cast<double>(city.runtime().scene().objectCount());
}
BENCHMARK(BM_ReloadCityToItsFirstFrame)->Unit(benchmark::kMillisecond);

void BM_ReadCity(benchmark::State& state) {
  City city;
  for (auto _ : state) benchmark::DoNotOptimize(city.runtime().read("City"));
}
BENCHMARK(BM_ReadCity)->Unit(benchmark::kMillisecond);

void BM_CheckCity(benchmark::State& state) {
  City city;
  const ParsedScene parsed = city.runtime().read("City");
  const frontend::DocumentCheck check = city.check();
  for (auto _ : state) {
    std::vector<Problem> warnings;
    benchmark::DoNotOptimize(check(parsed.document, warnings));
  }
}
BENCHMARK(BM_CheckCity)->Unit(benchmark::kMillisecond);

void BM_ReplaceCity(benchmark::State& state) {
  City city;
  const ParsedScene parsed = city.runtime().read("City");
  for (auto _ : state) benchmark::DoNotOptimize(city.runtime().replaceScene(parsed.document));
}
BENCHMARK(BM_ReplaceCity)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rodovia

BENCHMARK_MAIN();
