// How evenly the driven car moves on screen. A car of City's make (its chassis, its four wheel
// children) is held at 50 km/h on flat ground among parked cars and buildings, played by the
// runtime with its physics at frames of 1/45, 1/60, 1/90 and 1/120 s and read each frame by the
// window's scan of the scene. Each frame's displacement of the drawn chassis is set against
// speed x frame time: with bodies drawn between the last two physics steps, every frame is
// within 5 % of it at every rate; the stepped poses, for contrast, move by whole steps (one or
// two a frame at 45 a second, none or one at 120). The time is that of a frame and its scan.
//
// Each rate prints one line, and its counters say the same: drawn_mean_cm, drawn_min_cm and
// drawn_max_cm against expected_cm (speed x frame time, averaged), within_5pct (the share of
// frames within 5 % of their own speed x frame time: 1 is every frame), stepped_within_5pct.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>

#include <glm/geometric.hpp>

#include "engine/GameLog.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/SceneDocument.h"
#include "engine/SceneLoader.h"
#include "frontend/SceneScan.h"
#include "physics/ScenePhysics.h"

namespace rodovia {
namespace {

constexpr float kCruiseKmh = 50.0f;
constexpr int kFrames = 600;

[[noreturn]] void fail(const std::string& why) {
  std::fprintf(stderr, "motion_bench: %s\n", why.c_str());
  std::exit(1);
}

std::string at(float x, float y, float z) {
  return "[" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) + "]";
}

// The driven car first (its chassis is the only instance of its material), then ten parked cars
// along the road and ten buildings beside it.
std::string roadScene() {
  std::string objects = R"(
    {"name": "Ground", "components": [{"type": "Collider", "fields": {"shape": "plane"}},
        {"type": "Renderer", "fields": {"mesh": "plane", "size": [2000, 1, 2000]}}]},
    {"name": "Car", "position": [0, 0.76, 0], "components": [
        {"type": "VehicleController", "fields": {"massKg": 1000, "engineForceN": 1700,
            "brakeForceN": 2500, "maxSteerDeg": 30, "wheelRadius": 0.33,
            "suspensionRest": 0.3, "size": [1.8, 1.0, 4.2]}},
        {"type": "Body", "fields": {"radius": 1.2}},
        {"type": "Renderer", "fields": {"size": [1.75, 0.85, 4.15], "material": "Driven"}}],
      "children": [)";
  const char* wheels[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
  for (int w = 0; w < 4; ++w) {
    const float x = (w % 2 == 0) ? 0.8f : -0.8f;
    const float z = w < 2 ? 1.4f : -1.4f;
    objects += std::string(w > 0 ? ", " : "") + R"({"name": ")" + wheels[w] + R"(", "position": )" +
               at(x, -0.43f, z) + R"(, "rotation": [0, 0, 90],
        "components": [{"type": "Renderer", "fields": {"mesh": "cylinder",
            "size": [0.66, 0.25, 0.66]}}]})";
  }
  objects += "]}";
  for (int i = 0; i < 10; ++i) {
    const float z = 20.0f + 25.0f * static_cast<float>(i);
    objects += R"(, {"name": "Parked)" + std::to_string(i) + R"(", "position": )" +
               at(4.5f, 0.76f, z) + R"(, "components": [
        {"type": "VehicleController", "enabled": false}, {"type": "Body"},
        {"type": "Renderer", "fields": {"size": [1.75, 0.85, 4.15]}}]})";
    objects += R"(, {"name": "Block)" + std::to_string(i) + R"(", "position": )" +
               at(-14.0f, 6.0f, z) + R"(, "components": [
        {"type": "Collider", "fields": {"size": [10, 12, 10]}},
        {"type": "Renderer", "fields": {"size": [10, 12, 10]}}]})";
  }
  return R"({"scene": "Road", "materials": {"Driven": {"color": [0.9, 0.1, 0.1, 1]}},
    "objects": [)" +
         objects + "]}";
}

class Road {
 public:
  explicit Road(float frameSeconds) : runtime_(registry(), log_), scan_(registry_) {
    auto physics = std::make_unique<physics::ScenePhysics>();
    physics_ = physics.get();
    runtime_.setSimulation(std::move(physics));
    const ParsedScene parsed = parseScene(roadScene(), "Road.json", "Road", registry_);
    if (!parsed.problems.empty()) fail(parsed.problems.front().text());
    runtime_.replaceScene(parsed.document);
    runtime_.setFrameTime(frameSeconds);
    car_ = runtime_.scene().find("Car");
    // Up to speed, and settled there.
    for (int i = 0; i < static_cast<int>(std::lround(12.0f / frameSeconds)); ++i) frame();
    if (std::abs(speed() * 3.6f - kCruiseKmh) > 1.0f)
      fail("the car holds " + std::to_string(speed() * 3.6f) + " km/h, not " +
           std::to_string(kCruiseKmh));
  }

  // One frame at a steady 50 km/h, as a player holding the throttle there does, and its scan.
  void frame() {
    const float throttle = std::clamp((kCruiseKmh / 3.6f - speed()) * 0.5f, 0.0f, 1.0f);
    runtime_.setControls({throttle, 0, false, {0, 0}});
    runtime_.frame();
    scan_.scan(runtime_.scene(), contents_, physics_);
  }
  float speed() const { return physics_->speed(car_).value_or(0.0f); }
  // The driven chassis as this frame draws it, and where the scene holds it.
  glm::vec3 drawnChassis() const {
    for (const render::Batch& batch : contents_.draws.batches())
      for (const render::Instance& i : batch.instances)
        if (i.color[0] > 0.8f && i.color[1] < 0.2f)
          return {i.position[0], i.position[1], i.position[2]};
    fail("the driven car is not drawn");
  }
  glm::vec3 steppedChassis() const { return car_.position(); }

 private:
  Registry& registry() {
    addHostComponents(registry_);
    return registry_;
  }

  Registry registry_;
  GameLog log_;
  Runtime runtime_;
  physics::ScenePhysics* physics_ = nullptr;  // owned by the runtime
  frontend::SceneScan scan_;
  frontend::SceneContents contents_;
  SceneObject car_;
};

struct Tally {
  double sum = 0;
  float least = std::numeric_limits<float>::max();
  float most = 0;
  int within = 0;
  void add(float moved, float expected) {
    sum += moved;
    least = std::min(least, moved);
    most = std::max(most, moved);
    within += std::abs(moved - expected) <= 0.05f * expected ? 1 : 0;
  }
};

void BM_DrawnMotion(benchmark::State& state) {
  const auto fps = static_cast<int>(state.range(0));
  const float dt = 1.0f / static_cast<float>(fps);
  Road road(dt);
  Tally drawn;
  Tally stepped;
  double expectedSum = 0;
  int frames = 0;
  for (auto _ : state) {
    const glm::vec3 drawnBefore = road.drawnChassis();
    const glm::vec3 steppedBefore = road.steppedChassis();
    const float speedBefore = road.speed();
    road.frame();
    const float expected = 0.5f * (speedBefore + road.speed()) * dt;
    drawn.add(glm::distance(road.drawnChassis(), drawnBefore), expected);
    stepped.add(glm::distance(road.steppedChassis(), steppedBefore), expected);
    expectedSum += expected;
    ++frames;
  }
  const double cm = 100.0 / frames;
  state.counters["drawn_mean_cm"] = drawn.sum * cm;
  state.counters["drawn_min_cm"] = drawn.least * 100.0;
  state.counters["drawn_max_cm"] = drawn.most * 100.0;
  state.counters["expected_cm"] = expectedSum * cm;
  state.counters["within_5pct"] = static_cast<double>(drawn.within) / frames;
  state.counters["stepped_within_5pct"] = static_cast<double>(stepped.within) / frames;
  const std::string verdict = drawn.within == frames
                                  ? "every frame within 5 %"
                                  : std::to_string(frames - drawn.within) + " of " +
                                        std::to_string(frames) + " frames off by more than 5 %";
  std::printf(
      "%d frames a second: drawn %.2f cm a frame (min %.2f, max %.2f) against speed x frame time "
      "%.2f cm: %s; stepped %.2f to %.2f cm, %d of %d frames within 5 %%\n",
      fps, drawn.sum * cm, drawn.least * 100.0, drawn.most * 100.0, expectedSum * cm,
      verdict.c_str(), stepped.least * 100.0, stepped.most * 100.0, stepped.within, frames);
}

BENCHMARK(BM_DrawnMotion)
    ->Arg(45)
    ->Arg(60)
    ->Arg(90)
    ->Arg(120)
    ->Iterations(kFrames)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rodovia

BENCHMARK_MAIN();
