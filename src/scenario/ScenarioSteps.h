#pragma once
// The tables of scenario actions and expectation kinds: a name, the usage that error messages
// quote, and the parser that turns the rest of the line into a step. A new action or kind is one
// more entry (and its parser); nothing else in the script reader or the runner changes.
//
// A parser throws ScriptLineError for a malformed line. The step it returns runs between frames
// against the runner; it reports what it expected and found through ScenarioRunner::fail.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "control/AdNetworkControl.h"
#include "scenario/ScenarioScript.h"
#include "scenario/ScriptLine.h"

namespace rodovia {

struct TypeDescription;

// A step that runs `run`; the script reader sets its line.
inline Step runs(std::function<void(ScenarioRunner&)> run) {
  Step step;
  step.run = std::move(run);
  return step;
}

struct StepKind {
  const char* name;
  const char* usage;
  Step (*parse)(const ScriptLine& line);
};

// load, frame, click, call, type, expect (ScenarioActions.cpp).
std::span<const StepKind> actionKinds();
// What `expect` checks: active, enabled, text, field, log, ... (ScenarioExpectations.cpp).
std::span<const StepKind> expectationKinds();

// The entry called `name`, or nullptr.
const StepKind* findKind(std::span<const StepKind> kinds, std::string_view name);
// "a, b, c": the names of a table, for "expected one of" messages.
std::string kindNames(std::span<const StepKind> kinds);

// "Object/Path:Component", the component type checked against the registry.
struct ComponentTarget {
  std::string path;
  const TypeDescription* type = nullptr;
};
ComponentTarget componentTarget(const ScriptLine& line, const Word& word);

// A text as a script would quote it, for messages.
std::string inQuotes(std::string_view text);

// `expect field OBJ:Component.Field[INDEX] VALUE` (FieldExpectation.cpp).
Step expectField(const ScriptLine& line);
// `ads FORMAT EVENT ...` and `expect ad FORMAT STATE` (ScenarioAds.cpp).
Step adsAction(const ScriptLine& line);
// The words after `ads` that deliver `event` for `format` ("rewarded earn desbloqueio 1"), or
// nothing when no `ads` line can: an event the language has no name for on that format, or a
// reward whose amount is not a finite number.
std::optional<std::string> adsEventWords(AdFormat format, const ScriptedAdEvent& event);
Step expectAd(const ScriptLine& line);
// `pick "path" ...` and `cancel` (ScenarioPicker.cpp).
Step pickAction(const ScriptLine& line);
Step cancelAction(const ScriptLine& line);

// `settle`, `serve DIR PORT`, `network none|carrier|lan`, `expect color NAME R G B A` and
// `expect texture NAME WxH|none` (ScenarioNetwork.cpp).
Step settleAction(const ScriptLine& line);
Step serveAction(const ScriptLine& line);
Step networkAction(const ScriptLine& line);
Step expectColor(const ScriptLine& line);
Step expectTexture(const ScriptLine& line);

// `drive THROTTLE STEER SECONDS [brake]`, `walk X Z SECONDS`, `expect near PATH X Y Z R`,
// `expect speed PATH LOW HIGH` and `expect upright PATH` (ScenarioDriving.cpp).
Step driveAction(const ScriptLine& line);
Step walkAction(const ScriptLine& line);
Step expectNear(const ScriptLine& line);
Step expectSpeed(const ScriptLine& line);
Step expectUpright(const ScriptLine& line);

// `look DX DY` and `expect camera-clear` (ScenarioCamera.cpp).
Step lookAction(const ScriptLine& line);
Step expectCameraClear(const ScriptLine& line);

// Splits "NAME rest" into the name and the rest, then runs the entry's parser; an unknown name
// is an error listing the table's names. `what` says what the name is ("action", "expectation").
Step parseKind(std::span<const StepKind> kinds, std::string_view what, std::string_view text,
               const Registry& registry);

}  // namespace rodovia
