// The distance-culling pass over many objects, beside a baseline loop over a plain contiguous
// array of positions and active flags doing the same arithmetic. The scene's storage is doing its
// job when the two stay within a small factor of each other.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/GameLog.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/SceneLoader.h"
#include "world/Otimizacao.h"

namespace {

using namespace rodovia;

// Props on a grid, 1 m apart, with the player in the middle of the first thousand rows.
glm::vec3 propPosition(std::size_t i) {
  return {static_cast<float>(i % 1000), 0.0f, static_cast<float>(i / 1000)};
}
constexpr glm::vec3 kPlayer{500.0f, 0.0f, 500.0f};

void BM_BaselineContiguous(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  std::vector<glm::vec3> positions(n);
  std::vector<std::uint8_t> active(n);
  for (std::size_t i = 0; i < n; ++i) positions[i] = propPosition(i);
  const glm::vec3* player = &kPlayer;
  benchmark::DoNotOptimize(player);
  const float maximum = 100.0f;
  float last = 0.0f;
  for (auto _ : state) {
    for (std::size_t i = 0; i < n; ++i) {
      const glm::vec3 p = *player;  // read afresh per entry, as the pass does
      const float dx = p.x - positions[i].x, dy = p.y - positions[i].y, dz = p.z - positions[i].z;
      last = std::sqrt(dx * dx + dy * dy + dz * dz);
      active[i] = !(last >= maximum) ? 1 : 0;
    }
    benchmark::DoNotOptimize(active.data());
    benchmark::DoNotOptimize(last);
    benchmark::ClobberMemory();
  }
  state.counters["per_object"] = benchmark::Counter(
      static_cast<double>(state.iterations() * n),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

void BM_CullingPass(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  Registry registry;
  addHostComponents(registry);
  registry.add<Otimizacao>();
  GameLog log;
  Runtime runtime(registry, log);
  Scene& scene = runtime.scene();
  SceneObject player = scene.create("Player");
  scene.setTag(player, "Player");
  player.setPosition(kPlayer);
  std::vector<SceneObject> props;
  props.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    SceneObject prop = scene.create("Prop");
    prop.setPosition(propPosition(i));
    props.push_back(prop);
  }
  SceneObject culler = scene.create("Culling");
  auto& culling =
      static_cast<Otimizacao&>(createComponent(scene, culler, *registry.find("Otimizacao")));
  culling._OBJETOS.assign(std::move(props));
  runtime.frame();  // finds the player and settles the flags
  for (auto _ : state) {
    culling.onFrame();
    benchmark::ClobberMemory();
  }
  state.counters["per_object"] = benchmark::Counter(
      static_cast<double>(state.iterations() * n),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

BENCHMARK(BM_BaselineContiguous)->Arg(1000)->Arg(100000)->Arg(1000000);
BENCHMARK(BM_CullingPass)->Arg(1000)->Arg(100000)->Arg(1000000);

}  // namespace

BENCHMARK_MAIN();
