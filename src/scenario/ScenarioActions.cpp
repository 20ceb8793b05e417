// The scenario actions: what the player or the test harness does between frames.

#include <cstdint>
#include <string>

#include "engine/Binding.h"
#include "engine/Registry.h"
#include "host/PrefsStore.h"
#include "host/Ui.h"
#include "scenario/ScenarioRunner.h"
#include "scenario/ScenarioSteps.h"

#include <glm/vec3.hpp>

namespace rodovia {
namespace {

Step load(const ScriptLine& line) {
  const std::string name = objectPath(line, line.words(1, 1)[0]);
  Step step;
  step.scene = name;
  step.run = [name](ScenarioRunner& r) {
    if (auto error = r.runtime().loadSceneNow(name)) r.fail("scene " + name + " to load", *error);
  };
  return step;
}

Step frame(const ScriptLine& line) {
  const auto words = line.words(0, 1);
  const std::int64_t count = words.empty() ? 1 : wholeNumber(line, words[0], 1, kMaxFramesPerStep);
  return runs([count](ScenarioRunner& r) { r.runFrames(count); });
}

Step click(const ScriptLine& line) {
  const std::string path = objectPath(line, line.words(1, 1)[0]);
  return runs([path](ScenarioRunner& r) {
    const SceneObject target = r.object(path);
    if (!target.alive()) return;
    if (r.runtime().click(target) == Runtime::Click::NoButton)
      r.fail("a UiButton on " + pathText(path) + " to click", "none");
  });
}

// The binding is checked against the registry now, so a misspelt component or operation is a
// script error; whether the object carries that component is known only when the line runs.
Step call(const ScriptLine& line) {
  const std::string text(line.rest());
  if (text.empty()) line.reject("nothing");
  auto parsed = parseBinding(text);
  if (auto* message = std::get_if<std::string>(&parsed))
    throw ScriptLineError("call: " + *message + ", found " + text);
  BindingSpec spec = std::get<BindingSpec>(std::move(parsed));
  if (!spec.isSetActive()) {
    const TypeDescription* type = line.registry().find(spec.component);
    if (type == nullptr)
      throw ScriptLineError("expected a component type in " + text + ", found \"" + spec.component +
                            "\"; rodovia describe lists them");
    const OperationInfo* op = type->operation(spec.operation);
    if (op == nullptr) {
      std::string names;
      for (const OperationInfo& o : type->operations)
        names += (names.empty() ? "" : ", ") + std::string(o.name);
      throw ScriptLineError("expected an operation of " + spec.component + " (" +
                            (names.empty() ? "it has none" : names) + "), found \"" +
                            spec.operation + "\"");
    }
    const std::string name = spec.component + "." + spec.operation;
    if (op->takesText && !spec.text)
      throw ScriptLineError("expected " + name + "(\"text\"), which takes a text, found " + text);
    if (!op->takesText && spec.text)
      throw ScriptLineError("expected " + name + " without an argument, found " + text);
  }
  return runs([spec, text](ScenarioRunner& r) {
    SceneObject target;
    if (spec.isSetActive()) {
      target = r.object(spec.objectPath);
    } else if (const Component* c = r.component(spec.objectPath, spec.component)) {
      target = c->object();
    }
    if (!target.alive()) return;
    auto bound = bindTo(target, spec, r.registry());
    if (auto* message = std::get_if<std::string>(&bound))
      return r.fail("the binding " + text + " to resolve", *message);
    r.runtime().invoke(std::get<UiButton::Listener>(bound));
  });
}

// Typing reaches the field as a finger's tap would: not while its object is inactive in the
// world, nor while the field itself is disabled.
Step type(const ScriptLine& line) {
  const auto words = line.words(2, 2);
  const std::string path = objectPath(line, words[0]);
  const std::string text = quotedText(line, words[1]);
  return runs([path, text](ScenarioRunner& r) {
    auto* field = dynamic_cast<UiInputField*>(r.component(path, UiInputField::typeName));
    if (field == nullptr || !field->object().activeInWorld() || !field->enabled()) return;
    field->text = text;
  });
}

// The frame time of the following frames.
Step dt(const ScriptLine& line) {
  const Word word = line.words(1, 1)[0];
  const float seconds = number(line, word);
  if (!(seconds >= 0.0f))
    throw ScriptLineError("expected a frame time of 0 s or more, found " + shown(word));
  return runs([seconds](ScenarioRunner& r) { r.runtime().setFrameTime(seconds); });
}

// Puts an object at a world position; a car or the character goes there at rest.
Step move(const ScriptLine& line) {
  const auto words = line.words(4, 4);
  const std::string path = objectPath(line, words[0]);
  const glm::vec3 to{number(line, words[1]), number(line, words[2]), number(line, words[3])};
  return runs([path, to](ScenarioRunner& r) {
    const SceneObject target = r.object(path);
    if (target.alive()) r.runtime().place(target, to);
  });
}

// An enter or leave event for the object's components, as if a body crossed a volume there.
template <bool Enter>
Step crossing(const ScriptLine& line) {
  const std::string path = objectPath(line, line.words(1, 1)[0]);
  return runs([path](ScenarioRunner& r) {
    const SceneObject target = r.object(path);
    if (target.alive()) r.runtime().deliverTrigger(target, Enter);
  });
}

Step expect(const ScriptLine& line) {
  return parseKind(expectationKinds(), "expectation", line.rest(), line.registry());
}

// Stores a value, as an earlier run would have left it: before the first `load`, it is there when
// the scene's components first read the store.
Step pref(const ScriptLine& line) {
  const auto words = line.words(2, 2);
  const std::string key = words[0].text;
  if (key.empty() || words[0].quoted) line.reject("an empty or quoted key");
  const float value = number(line, words[1]);
  return runs([key, value](ScenarioRunner& r) { r.runtime().prefs().setFloat(key, value); });
}

// The graphics quality level from now on, as the window sets it by itself: the level it starts
// at, and a lower one when its frames are too slow (the game's settings are clicks).
Step quality(const ScriptLine& line) {
  const int level = static_cast<int>(wholeNumber(line, line.words(1, 1)[0], 0, 1000));
  return runs([level](ScenarioRunner& r) {
    const auto levels = static_cast<int>(r.runtime().qualityLevels().size());
    if (level >= levels)
      return r.fail("a quality level from 0 to " + std::to_string(levels - 1),
                    std::to_string(level));
    r.runtime().setQualityLevel(level);
  });
}

constexpr StepKind kActions[] = {
    {"load", "load NAME", load},
    {"frame", "frame [N]", frame},
    {"click", "click PATH", click},
    {"call", "call Object:Component.Operation", call},
    {"type", "type PATH \"text\"", type},
    {"expect", "expect KIND ...", expect},
    {"dt", "dt SECONDS", dt},
    {"move", "move PATH X Y Z", move},
    {"drive", "drive THROTTLE STEER SECONDS [brake]", driveAction},
    {"walk", "walk X Z SECONDS", walkAction},
    {"look", "look DX DY", lookAction},
    {"enter", "enter PATH", crossing<true>},
    {"leave", "leave PATH", crossing<false>},
    {"ads", "ads banner|interstitial|rewarded EVENT ...", adsAction},
    {"settle", "settle", settleAction},
    {"serve", "serve DIR PORT", serveAction},
    {"network", "network none|carrier|lan", networkAction},
    {"pick", "pick \"path\" ...", pickAction},
    {"cancel", "cancel", cancelAction},
    {"pref", "pref KEY VALUE", pref},
    {"quality", "quality N", quality},
};

}  // namespace

std::span<const StepKind> actionKinds() {
  return kActions;
}

}  // namespace rodovia
