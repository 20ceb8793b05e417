// Reading, linking and checking a large generated scene: groups of a hundred objects, every tenth
// a trigger zone whose two object fields name objects anywhere in the scene by path. Linking
// should grow about linearly with the objects (each path is looked up in an index, not by a scan
// of the scene), so 100 000 objects cost about ten times 10 000.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/Commands.h"
#include "app/GameComponents.h"
#include "engine/GameLog.h"
#include "engine/Registry.h"
#include "engine/Scene.h"
#include "engine/SceneDocument.h"
#include "engine/SceneLoader.h"

namespace {

using namespace rodovia;

constexpr int kGroupSize = 100;  // the group object and 99 items

// The scene "Big" of `objects` objects, about 26 bytes an object.
std::string bigScene(int objects) {
  const int groups = std::max(1, objects / kGroupSize);
  std::mt19937 random(1);
  const auto anywhere = [&] {
    return "G" + std::to_string(random() % static_cast<unsigned>(groups)) + "/I" +
           std::to_string(random() % (kGroupSize - 1));
  };
  std::string out = R"({"scene":"Big","objects":[)";
  for (int g = 0; g < groups; ++g) {
    out +=
        (g > 0 ? "," : "") + std::string(R"({"name":"G)") + std::to_string(g) + R"(","children":[)";
    for (int i = 0; i < kGroupSize - 1; ++i) {
      out += (i > 0 ? "," : "") + std::string(R"({"name":"I)") + std::to_string(i) + "\"";
      if (i % 10 == 0)
        out += R"(,"components":[{"type":"TriggerVolume"},{"type":"Trigger","fields":{"Objeto":")" +
               anywhere() + R"(","MobileDrag":")" + anywhere() + R"("}}])";
      out += "}";
    }
    out += "]}";
  }
  return out + "]}";
}

const Registry& registry() {
  static const Registry r = [] {
    Registry filled;
    addAllComponents(filled);
    return filled;
  }();
  return r;
}

void BM_ReadLargeScene(benchmark::State& state) {
  const std::string text = bigScene(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    ParsedScene parsed = parseScene(text, "Big.json", "Big", registry());
    if (!parsed.problems.empty()) state.SkipWithError(parsed.problems.front().text().c_str());
    benchmark::DoNotOptimize(parsed);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadLargeScene)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// A scene whose "materials" holds many members side by side: reading it should grow linearly
// with them (repeated keys are found in a pass that sees each value once), so 80 000 cost about
// eight times 10 000.
void BM_ReadManyMaterials(benchmark::State& state) {
  std::string text = R"({"scene":"Big","materials":{)";
  for (int i = 0; i < state.range(0); ++i)
    text += (i > 0 ? "," : "") + std::string(R"("M)") + std::to_string(i) + R"(":{})";
  text += R"(},"objects":[]})";
  for (auto _ : state) {
    ParsedScene parsed = parseScene(text, "Big.json", "Big", registry());
    if (!parsed.problems.empty()) state.SkipWithError(parsed.problems.front().text().c_str());
    benchmark::DoNotOptimize(parsed);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadManyMaterials)->Arg(10'000)->Arg(80'000)->Unit(benchmark::kMillisecond);

// Creating the objects and components of a read scene and linking its references and bindings.
void BM_LinkLargeScene(benchmark::State& state) {
  const ParsedScene parsed =
      parseScene(bigScene(static_cast<int>(state.range(0))), "Big.json", "Big", registry());
  for (auto _ : state) {
    GameLog log;
    Scene scene(log);
    LoadedScene loaded = instantiate(parsed.document, scene, registry());
    if (!loaded.problems.empty()) state.SkipWithError(loaded.problems.front().text().c_str());
    benchmark::DoNotOptimize(loaded);
  }
}
BENCHMARK(BM_LinkLargeScene)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// What `rodovia check Big.json` does: read the file, create and link it in a scratch scene.
void BM_CheckLargeScene(benchmark::State& state) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("rodovia-link-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "Big.json";
  std::ofstream(file) << bigScene(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::ostringstream report;
    if (checkCommand({file.string()}, registry(), report) != 0)
      state.SkipWithError(report.str().c_str());
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CheckLargeScene)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
