// The expectation kinds: what `expect` checks in the world between frames.

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "host/AnimationController.h"
#include "host/FloatText.h"
#include "host/PrefsStore.h"
#include "host/Rotation.h"
#include "host/SoundSource.h"
#include "host/Ui.h"
#include "host/UiButton.h"
#include "scenario/ScenarioRunner.h"
#include "scenario/ScenarioSteps.h"

namespace rodovia {
namespace {

// How far a clip's length may be from the one expected: a millisecond, well under any song's.
constexpr double kClipReach = 0.001;

std::string clipSeconds(const AudioClip& clip) {
  return floatText(static_cast<float>(clip.seconds()));
}

const char* activity(bool active) {
  return active ? "active" : "inactive";
}

// The path is parsed once, when the script is read, so a malformed line is rejected before
// anything plays. The step keeps a copy of the path and looks the object up afresh each time it
// runs, since the object may come and go between steps.
template <bool Active>
Step active(const ScriptLine& line) {
  const std::string path = objectPath(line, line.words(1, 1)[0]);
  return runs([path](ScenarioRunner& r) {
    const SceneObject target = r.object(path);
    // A dead target has already been reported by object(), so returning quietly keeps it at one
    // failure. This also means that `expect inactive` fails for an object that does not exist.
    if (!target.alive() || target.activeInWorld() == Active) return;
    // An object whose own flag is set is still inactive under an inactive parent.
    const std::string found = target.activeSelf() ? "it inactive under an inactive parent"
                                                  : std::string("it ") + activity(false);
    r.fail(pathText(path) + " " + activity(Active) + " in the world",
           target.activeInWorld() ? std::string("it active") : found);
  });
}

// Compares the component's own flag alone: a component that is enabled on an inactive object still
// satisfies `expect enabled`.
template <bool Enabled>
Step enabled(const ScriptLine& line) {
  const Word word = line.words(1, 1)[0];
  const ComponentTarget target = componentTarget(line, word);
  return runs([target, word](ScenarioRunner& r) {
    const Component* c = r.component(target.path, target.type->name);
    // Null means component() has already reported the missing object or component.
    if (c == nullptr || c->enabled() == Enabled) return;
    r.fail(shown(word) + (Enabled ? " enabled" : " disabled"),
           Enabled ? "it disabled" : "it enabled");
  });
}

template <bool Interactable>
Step interactable(const ScriptLine& line) {
  const std::string path = objectPath(line, line.words(1, 1)[0]);
  return runs([path](ScenarioRunner& r) {
    // component() matches by type name and returns the base type, so the cast is needed to reach
    // `interactable`.
    const auto* button = dynamic_cast<UiButton*>(r.component(path, UiButton::typeName));
    if (button == nullptr || button->interactable == Interactable) return;
    r.fail("the UiButton on " + pathText(path) +
               (Interactable ? " interactable" : " not interactable"),
           Interactable ? "it not interactable" : "it interactable");
  });
}

// The text of a label, what an input field holds, or the words on an image.
Step text(const ScriptLine& line) {
  const auto words = line.words(2, 2);
  const std::string path = objectPath(line, words[0]);
  const std::string expected = quotedText(line, words[1]);
  return runs([path, expected](ScenarioRunner& r) {
    const SceneObject target = r.object(path);
    if (!target.alive()) return;
    const std::string* actual = nullptr;
    if (auto* label = target.findComponent<UiText>())
      actual = &label->text;
    else if (auto* field = target.findComponent<UiInputField>())
      actual = &field->text;
    else if (auto* image = target.findComponent<UiImage>())
      actual = &image->label;
    if (actual == nullptr)
      return r.fail("a UiText, UiInputField or UiImage on " + pathText(path), "none of them");
    if (*actual != expected)
      r.fail("the text of " + pathText(path) + " to be " + inQuotes(expected), inQuotes(*actual));
  });
}

// Each log expectation looks at the lines logged since the previous one (or since the run began).
enum class Logged { Line, ErrorLine, NoLine };

// One body serves three kinds. For `log` and `error` a match is success and reaching the end is
// failure; for `no-log` it is the other way round.
template <Logged Kind>
Step logged(const ScriptLine& line) {
  const std::string expected = quotedText(line, line.words(1, 1)[0]);
  return runs([expected](ScenarioRunner& r) {
    // Takes the whole batch before searching it. If the match is the second of five lines, the
    // other three are gone for the next log expectation too, so two messages from the same step
    // cannot be checked by two expectations in a row.
    const std::vector<LogLine> lines = r.takeLog();
    std::size_t looked = 0;
    for (const LogLine& l : lines) {
      // Only `error` filters by severity; `log` and `no-log` look at error lines as well.
      if (Kind == Logged::ErrorLine && !l.error) continue;
      // Counts the lines that qualified, not all that were taken. With five lines of which two are
      // errors, a failed `expect error` says "none among 2 error lines".
      ++looked;
      if (l.text.find(expected) == std::string::npos) continue;
      if (Kind != Logged::NoLine) return;
      return r.fail(
          "no log line containing " + inQuotes(expected) + " since the previous log expectation",
          (l.error ? "[error] " : "[info] ") + l.text);
    }
    // Every line was searched without a match, which is what `no-log` asks for.
    if (Kind == Logged::NoLine) return;
    const bool errors = Kind == Logged::ErrorLine;
    const char* what = errors ? "error line" : "log line";
    r.fail(std::string(errors ? "an " : "a ") + what + " containing " + inQuotes(expected) +
               " since the previous log expectation",
           "none among " + std::to_string(looked) + " " + what + (looked == 1 ? "" : "s"));
  });
}

std::string vectorText(glm::vec3 v) {
  return floatText(v.x) + " " + floatText(v.y) + " " + floatText(v.z);
}

// `expect KIND PATH X Y Z`: `check` compares the live object with the three numbers.
template <class Check>
Step objectAndVector(const ScriptLine& line, Check check) {
  // The path and the three numbers are parsed here for each expectation of this shape, so a check
  // receives only a living object and a ready vector.
  const auto words = line.words(4, 4);
  const std::string path = objectPath(line, words[0]);
  const glm::vec3 expected{number(line, words[1]), number(line, words[2]), number(line, words[3])};
  return runs([path, expected, check](ScenarioRunner& r) {
    const SceneObject target = r.object(path);
    if (target.alive()) check(r, path, target, expected);
  });
}

// World position, within a millimetre.
Step position(const ScriptLine& line) {
  return objectAndVector(
      line, [](ScenarioRunner& r, const std::string& path, SceneObject target, glm::vec3 expected) {
        const glm::vec3 actual = target.position();
        // The tolerance applies to the straight-line distance, not to each axis. Being off by
        // 0.0008 on all three axes gives a length of about 0.0014, which fails.
        if (glm::length(actual - expected) > 0.001f)
          r.fail("the position of " + pathText(path) + " to be " + vectorText(expected),
                 vectorText(actual));
      });
}

// Local rotation within half a degree of the rotation these Euler angles give.
Step rotation(const ScriptLine& line) {
  return objectAndVector(
      line, [](ScenarioRunner& r, const std::string& path, SceneObject target, glm::vec3 expected) {
        // Measures the single angle between two rotations instead of comparing three Euler
        // numbers, because different triples can describe the same orientation. The failure
        // therefore gives the angle and not a triple.
        const float off =
            angleBetweenDegrees(target.localRotation(), rotationFromEulerDegrees(expected));
        if (off > 0.5f)
          r.fail("the rotation of " + pathText(path) + " to be " + vectorText(expected),
                 fmt::format("one {:.2f} degrees away", off));
      });
}

Step anim(const ScriptLine& line) {
  const auto words = line.words(3, 3);
  const std::string path = objectPath(line, words[0]);
  const std::string parameter = words[1].text;
  // Only the bare words are accepted: `True` or a quoted "true" rejects the line. After this test,
  // anything that is not `true` must be `false`, which the next comparison relies on.
  if (words[2].quoted || (words[2].text != "true" && words[2].text != "false"))
    line.reject(shown(words[2]));
  const bool expected = words[2].text == "true";
  return runs([path, parameter, expected](ScenarioRunner& r) {
    const auto* controller =
        dynamic_cast<AnimationController*>(r.component(path, AnimationController::typeName));
    if (controller == nullptr) return;
    const bool actual = controller->getBool(parameter);
    if (actual != expected)
      r.fail("the parameter " + parameter + " of " + pathText(path) + " " +
                 (expected ? "true" : "false"),
             actual ? "true" : "false");
  });
}

// Whether the SoundSource on the object plays now.
Step playing(const ScriptLine& line) {
  const auto words = line.words(2, 2);
  const std::string path = objectPath(line, words[0]);
  // The same strict reading as in `anim`, so a misspelt value is rejected when the script is read
  // instead of counting as false.
  if (words[1].quoted || (words[1].text != "true" && words[1].text != "false"))
    line.reject(shown(words[1]));
  const bool expected = words[1].text == "true";
  return runs([path, expected](ScenarioRunner& r) {
    const auto* source = dynamic_cast<SoundSource*>(r.component(path, SoundSource::typeName));
    // A missing SoundSource fails for `false` as well as for `true`, because component() reports
    // it before this test.
    if (source == nullptr || source->isPlaying() == expected) return;
    r.fail("the SoundSource on " + pathText(path) + (expected ? " playing" : " not playing"),
           expected ? "it not playing" : "it playing");
  });
}

// The clip the SoundSource on the object holds: none, or one of this many seconds (within a
// millisecond). What a recording checks, so that a song the session loaded is loaded again.
Step clip(const ScriptLine& line) {
  const auto words = line.words(2, 2);
  const std::string path = objectPath(line, words[0]);
  const bool none = !words[1].quoted && words[1].text == "none";
  const float seconds = none ? 0.0f : number(line, words[1]);
  return runs([path, none, seconds](ScenarioRunner& r) {
    const auto* source = dynamic_cast<SoundSource*>(r.component(path, SoundSource::typeName));
    if (source == nullptr) return;
    const std::string what = "the SoundSource on " + pathText(path) + " holding ";
    const auto& held = source->clip();
    if (none) {
      if (held != nullptr) r.fail(what + "no clip", "a clip of " + clipSeconds(*held) + " s");
      return;
    }
    if (held == nullptr) return r.fail(what + "a clip of " + floatText(seconds) + " s", "none");
    if (std::abs(held->seconds() - static_cast<double>(seconds)) > kClipReach)
      r.fail(what + "a clip of " + floatText(seconds) + " s",
             "one of " + clipSeconds(*held) + " s");
  });
}

Step quality(const ScriptLine& line) {
  // The upper bound keeps the value well within int, so the cast loses nothing.
  const int expected = static_cast<int>(wholeNumber(line, line.words(1, 1)[0], 0, 1000));
  return runs([expected](ScenarioRunner& r) {
    const int actual = r.runtime().qualityLevel();
    if (actual != expected)
      r.fail("quality level " + std::to_string(expected), "level " + std::to_string(actual));
  });
}

// Some URL handed to the browser during the run.
Step opened(const ScriptLine& line) {
  // Looks at all URLs opened so far and removes none, so the order does not matter and the same
  // URL can be expected again later. The URL must match in full.
  const std::string expected = quotedText(line, line.words(1, 1)[0]);
  return runs([expected](ScenarioRunner& r) {
    const auto& urls = r.runtime().openedUrls();
    if (std::find(urls.begin(), urls.end(), expected) != urls.end()) return;
    std::string found = urls.empty() ? "none opened" : "";
    // The separator depends on `found` being empty, so it is left out before the first URL. The
    // text "none opened" is set only when this loop has nothing to add.
    for (const std::string& url : urls) found += (found.empty() ? "" : ", ") + inQuotes(url);
    r.fail(inQuotes(expected) + " opened in the browser", found);
  });
}

Step scene(const ScriptLine& line) {
  // The scene name goes through the same parsing as an object path, then is compared exactly with
  // the runtime's current scene.
  const std::string expected = objectPath(line, line.words(1, 1)[0]);
  return runs([expected](ScenarioRunner& r) {
    const std::string& actual = r.runtime().sceneName();
    if (actual != expected)
      r.fail("scene " + expected, actual.empty() ? "no scene" : "scene " + actual);
  });
}

// The value stored under a key of the preference store, compared as a 32-bit float.
Step pref(const ScriptLine& line) {
  const auto words = line.words(2, 2);
  const std::string key = words[0].text;
  // A key may be written with or without quotes, so an empty quoted word can get this far and has
  // to be refused here.
  if (key.empty()) line.reject("an empty key");
  const float expected = number(line, words[1]);
  return runs([key, expected](ScenarioRunner& r) {
    const PrefsStore& prefs = r.runtime().prefs();
    const std::string what = "the preference " + inQuotes(key) + " to be " + floatText(expected);
    // Checked before the value is read, so `expect pref KEY 0` fails for a key that was never
    // stored instead of passing on a default.
    if (!prefs.hasKey(key)) return r.fail(what, "no value stored under it");
    const float actual = prefs.getFloat(key);
    // Exact equality works because the script's number was also narrowed to a float: 0.1 in the
    // script and a stored 0.1f are the same value.
    if (actual != expected) r.fail(what, floatText(actual));
  });
}

constexpr StepKind kExpectations[] = {
    {"active", "expect active PATH", active<true>},
    {"inactive", "expect inactive PATH", active<false>},
    {"enabled", "expect enabled OBJ:Component", enabled<true>},
    {"disabled", "expect disabled OBJ:Component", enabled<false>},
    {"interactable", "expect interactable PATH", interactable<true>},
    {"not-interactable", "expect not-interactable PATH", interactable<false>},
    {"text", "expect text PATH \"text\"", text},
    {"field", "expect field OBJ:Component.Field[INDEX] VALUE", expectField},
    {"log", "expect log \"text\"", logged<Logged::Line>},
    {"error", "expect error \"text\"", logged<Logged::ErrorLine>},
    {"no-log", "expect no-log \"text\"", logged<Logged::NoLine>},
    {"position", "expect position PATH X Y Z", position},
    {"rotation", "expect rotation PATH X Y Z", rotation},
    {"near", "expect near PATH X Y Z R", expectNear},
    {"speed", "expect speed PATH LOW HIGH", expectSpeed},
    {"upright", "expect upright PATH", expectUpright},
    {"camera-clear", "expect camera-clear", expectCameraClear},
    {"anim", "expect anim PATH PARAMETER true|false", anim},
    {"playing", "expect playing PATH true|false", playing},
    {"clip", "expect clip PATH SECONDS|none", clip},
    {"quality", "expect quality N", quality},
    {"opened", "expect opened \"url\"", opened},
    {"scene", "expect scene NAME", scene},
    {"pref", "expect pref KEY VALUE", pref},
    {"ad", "expect ad banner|interstitial|rewarded shown|hidden|loaded|not-loaded", expectAd},
    {"color", "expect color NAME R G B A", expectColor},
    {"texture", "expect texture NAME WIDTHxHEIGHT|none", expectTexture},
};

}  // namespace

// The span views a table with static lifetime, so callers may keep it and must not free it.
std::span<const StepKind> expectationKinds() {
  return kExpectations;
}

}  // namespace rodovia
