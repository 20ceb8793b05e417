// The view: turning the walking camera as a mouse drag would, and checking that nothing solid
// hides what the player is looking at.

#include <cmath>
#include <string>

#include "engine/CameraRig.h"
#include "engine/Runtime.h"
#include "scenario/ScenarioRunner.h"
#include "scenario/ScenarioSteps.h"

namespace rodovia {
namespace {

float degrees(const ScriptLine& line, const Word& word) {
  const float value = number(line, word);
  if (!(std::abs(value) <= 3600.0f))
    throw ScriptLineError("expected degrees from -3600 to 3600 in " + std::string(line.usage()) +
                          ", found " + shown(word));
  return value;
}

}  // namespace

// `look DX DY`: the walking camera's view turned DX degrees to the right and DY up, at once.
Step lookAction(const ScriptLine& line) {
  const auto words = line.words(2, 2);
  const float right = degrees(line, words[0]);
  const float up = degrees(line, words[1]);
  return runs([right, up](ScenarioRunner& r) {
    Runtime& runtime = r.runtime();
    CameraRig& rig = runtime.cameraRig();
    if (rig.mode() != CameraRig::Mode::Walking)
      return r.fail("the walking camera in use, to turn it", "no character's camera in view");
    rig.orbit(right, up);
    rig.update(runtime.scene(), runtime.simulation(), 0.0f);
  });
}

// `expect camera-clear`: the eye of the view in use is outside everything solid, with nothing
// solid between it and what it keeps in sight.
Step expectCameraClear(const ScriptLine& line) {
  line.words(0, 0);
  return runs([](ScenarioRunner& r) {
    Runtime& runtime = r.runtime();
    if (runtime.simulation() == nullptr) return r.fail("a clear view", "a run without physics");
    if (runtime.cameraRig().mode() == CameraRig::Mode::None)
      return r.fail("a clear view", "no camera in use");
    const std::string problem = runtime.cameraRig().clearanceProblem(runtime.simulation());
    if (!problem.empty()) r.fail("a clear view", problem);
  });
}

}  // namespace rodovia
