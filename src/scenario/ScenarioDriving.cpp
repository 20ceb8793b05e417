// Driving and walking: the controls held for some seconds of game time, and where a car or the
// character got to, how fast it goes, whether it stands upright.

#include <cmath>
#include <cstdint>
#include <string>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "host/FloatText.h"
#include "host/VehicleController.h"
#include "scenario/ScenarioRunner.h"
#include "scenario/ScenarioSteps.h"

namespace rodovia {
namespace {

// As `frame N` is bounded, so that a slip of the keyboard does not hang a test run for hours.
constexpr std::int64_t kMaxFrames = 1'000'000;
constexpr float kUprightDegrees = 15.0f;

float control(const ScriptLine& line, const Word& word, const char* what) {
  const float value = number(line, word);
  if (!(value >= -1.0f && value <= 1.0f))
    throw ScriptLineError(std::string("expected a ") + what + " from -1 to 1 in " +
                          std::string(line.usage()) + ", found " + shown(word));
  return value;
}

float seconds(const ScriptLine& line, const Word& word) {
  const float value = number(line, word);
  if (!(value >= 0.0f))
    throw ScriptLineError("expected a time of 0 s or more in " + std::string(line.usage()) +
                          ", found " + shown(word));
  return value;
}

// Holds `controls` for the frames that make up `duration` at the frame time of now, then gives
// back the controls held before.
void hold(ScenarioRunner& r, const Controls& controls, float duration) {
  Runtime& runtime = r.runtime();
  if (!(runtime.frameTime() > 0.0f) && duration > 0.0f)
    return r.fail("a frame time above 0 to hold the controls for " + floatText(duration) + " s",
                  "dt " + floatText(runtime.frameTime()));
  const double frames =
      duration > 0.0f
          ? std::round(static_cast<double>(duration) / static_cast<double>(runtime.frameTime()))
          : 0.0;
  const Controls before = runtime.controls();
  runtime.setControls(controls);
  const auto count = static_cast<std::int64_t>(std::min(frames, static_cast<double>(kMaxFrames)));
  r.runFrames(count, [&runtime, before] { runtime.setControls(before); });
}

std::string pointText(glm::vec3 v) {
  return floatText(v.x) + " " + floatText(v.y) + " " + floatText(v.z);
}

}  // namespace

// `drive THROTTLE STEER SECONDS [brake]`, on the car being driven: the one whose controller is
// enabled on an active object; `brake` holds the brake too, as Space does in the window.
Step driveAction(const ScriptLine& line) {
  const auto words = line.words(3, 4);
  const bool brake = words.size() == 4;
  if (brake && (words[3].quoted || words[3].text != "brake"))
    throw ScriptLineError("expected brake or nothing after the time in " +
                          std::string(line.usage()) + ", found " + shown(words[3]));
  const float throttle = control(line, words[0], "throttle");
  const float steer = control(line, words[1], "steer");
  const float duration = seconds(line, words[2]);
  return runs([throttle, steer, duration, brake](ScenarioRunner& r) {
    if (r.scene().findFirstActive(VehicleController::typeName) == nullptr)
      return r.fail("a car being driven (a VehicleController enabled on an active object)", "none");
    Controls controls = r.runtime().controls();
    controls.throttle = throttle;
    controls.steer = steer;
    controls.brake = brake;
    hold(r, controls, duration);
  });
}

// `walk X Z SECONDS`: the walking input towards world (X, Z).
Step walkAction(const ScriptLine& line) {
  const auto words = line.words(3, 3);
  const glm::vec2 direction{number(line, words[0]), number(line, words[1])};
  const float duration = seconds(line, words[2]);
  return runs([direction, duration](ScenarioRunner& r) {
    Controls controls = r.runtime().controls();
    controls.walk = direction;
    hold(r, controls, duration);
  });
}

// `expect near PATH X Y Z R`: the world position within R metres of (X, Y, Z).
Step expectNear(const ScriptLine& line) {
  const auto words = line.words(5, 5);
  const std::string path = objectPath(line, words[0]);
  const glm::vec3 expected{number(line, words[1]), number(line, words[2]), number(line, words[3])};
  const float reach = number(line, words[4]);
  if (!(reach >= 0.0f))
    throw ScriptLineError("expected a distance of 0 m or more in " + std::string(line.usage()) +
                          ", found " + shown(words[4]));
  return runs([path, expected, reach](ScenarioRunner& r) {
    const SceneObject target = r.object(path);
    if (!target.alive()) return;
    const float off = glm::distance(target.position(), expected);
    if (off > reach)
      r.fail(fmt::format("{} within {} m of {}", pathText(path), floatText(reach),
                         pointText(expected)),
             fmt::format("it at {}, {:.2f} m away", pointText(target.position()), off));
  });
}

// `expect speed PATH LOW HIGH`: how fast a car or the character moves, in m/s.
Step expectSpeed(const ScriptLine& line) {
  const auto words = line.words(3, 3);
  const std::string path = objectPath(line, words[0]);
  const float low = number(line, words[1]);
  const float high = number(line, words[2]);
  if (!(low <= high))
    throw ScriptLineError("expected LOW no more than HIGH in " + std::string(line.usage()) +
                          ", found " + shown(words[1]) + " and " + shown(words[2]));
  return runs([path, low, high](ScenarioRunner& r) {
    const SceneObject target = r.object(path);
    if (!target.alive()) return;
    const std::string what = fmt::format("the speed of {} from {} to {} m/s", pathText(path),
                                         floatText(low), floatText(high));
    Simulation* physics = r.runtime().simulation();
    if (physics == nullptr) return r.fail(what, "a run without physics");
    const std::optional<float> actual = physics->speed(target);
    if (!actual) return r.fail(what, "no car or walking character there in the world");
    if (*actual < low || *actual > high) r.fail(what, fmt::format("{:.3f} m/s", *actual));
  });
}

// `expect upright PATH`: its up axis within 15 degrees of the world's.
Step expectUpright(const ScriptLine& line) {
  const std::string path = objectPath(line, line.words(1, 1)[0]);
  return runs([path](ScenarioRunner& r) {
    const SceneObject target = r.object(path);
    if (!target.alive()) return;
    glm::quat rotation = target.localRotation();
    for (SceneObject p = target.parent(); p.isSet(); p = p.parent())
      rotation = p.localRotation() * rotation;
    const glm::vec3 up = glm::normalize(rotation * glm::vec3(0, 1, 0));
    const float tilt = glm::degrees(std::acos(std::clamp(up.y, -1.0f, 1.0f)));
    if (tilt > kUprightDegrees)
      r.fail(fmt::format("{} upright, its up axis within {} degrees of the world's", pathText(path),
                         floatText(kUprightDegrees)),
             fmt::format("it tilted {:.1f} degrees", tilt));
  });
}

}  // namespace rodovia
