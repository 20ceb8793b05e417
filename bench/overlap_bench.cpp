// One overlap pass over N trigger volumes and N bodies: spread out over a town, with every
// walker moving each frame, and all of them at one place, where every body is inside every
// volume. The spread-out pass should grow about linearly in N; the crowded one as N x N (each
// pair is a real contact), and no worse. `pairs` counts the exact tests of a pass.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/GameLog.h"
#include "engine/OverlapPass.h"
#include "engine/Registry.h"
#include "engine/Scene.h"
#include "engine/SceneLoader.h"
#include "host/Physics.h"

namespace {

using namespace rodovia;

class Town {
 public:
  // N zones (boxes and spheres about 4 m across) and N walkers, over a square of `side` metres.
  Town(int n, float side) : random_(7), across_(-side / 2, side / 2) {
    addHostComponents(registry_);
    for (int i = 0; i < n; ++i) {
      SceneObject zone = scene.create("Zone" + std::to_string(i));
      zone.setPosition(place());
      auto& v = add<TriggerVolume>(zone);
      v.shape = i % 2 == 0 ? "box" : "sphere";
      v.size = {4.0f, 3.0f, 4.0f};
      v.radius = 2.0f;
      SceneObject walker = scene.create("Walker" + std::to_string(i));
      walker.setPosition(place());
      add<Body>(walker).radius = 0.5f;
      walkers_.push_back(walker);
    }
  }

  // Every walker takes a step of up to half a metre.
  void walk() {
    std::uniform_real_distribution<float> step(-0.5f, 0.5f);
    for (SceneObject w : walkers_)
      w.setPosition(w.position() + glm::vec3(step(random_), 0.0f, step(random_)));
  }

  GameLog log;
  Scene scene{log};

 private:
  glm::vec3 place() { return {across_(random_), 0.0f, across_(random_)}; }
  template <class T>
  T& add(SceneObject o) {
    return dynamic_cast<T&>(createComponent(scene, o, *registry_.find(T::typeName)));
  }

  Registry registry_;
  std::mt19937 random_;
  std::uniform_real_distribution<float> across_;
  std::vector<SceneObject> walkers_;
};

void report(benchmark::State& state, const OverlapPass& pass, std::size_t contacts) {
  state.counters["pairs"] = static_cast<double>(pass.pairsTested());
  state.counters["contacts"] = static_cast<double>(contacts);
}

// About 30 m of town a zone, however many there are: the density of City's zones and walkers.
void BM_SpreadOut(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Town town(n, 30.0f * std::sqrt(static_cast<float>(n)));
  OverlapPass pass;
  std::size_t events = 0;
  for (auto _ : state) {
    state.PauseTiming();
    town.walk();
    state.ResumeTiming();
    events += pass.update(town.scene).size();
  }
  report(state, pass, events / std::max<std::size_t>(state.iterations(), 1));
}
BENCHMARK(BM_SpreadOut)->Arg(300)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Everyone at one place: the first pass finds N x N contacts, later passes find them again.
void BM_AllAtOnePlace(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Town town(n, 0.0f);
  OverlapPass pass;
  const std::size_t contacts = pass.update(town.scene).size();
  for (auto _ : state) benchmark::DoNotOptimize(pass.update(town.scene));
  report(state, pass, contacts);
}
BENCHMARK(BM_AllAtOnePlace)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

// The frame on which everyone arrives: every contact is new, each an enter event.
void BM_AllArriveAtOnePlace(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Town town(n, 0.0f);
  std::size_t contacts = 0;
  for (auto _ : state) {
    state.PauseTiming();
    OverlapPass pass;
    state.ResumeTiming();
    contacts = pass.update(town.scene).size();
    benchmark::DoNotOptimize(contacts);
  }
  state.counters["contacts"] = static_cast<double>(contacts);
}
BENCHMARK(BM_AllArriveAtOnePlace)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
