// The expectation kinds: what `expect` checks in the world between frames.

#include <string>

#include "engine/ScenarioRunner.h"
#include "engine/ScenarioSteps.h"
#include "host/Ui.h"
#include "host/UiButton.h"

namespace rodovia {
namespace {

// Gives the one wording that both the expected and the found half of an activity failure use.
const char* activity(bool active) {
  return active ? "active" : "inactive";
}

// The path is taken from the line once, when the step is built, and the world is looked at only
// when the step runs. One template serves both directions: for active<false> on an object that is
// active in the world, true differs from false, so the step fails with "inactive in the world"
// expected and "it active" found.
template <bool Active>
Step active(const ScriptLine& line) {
  const std::string path = objectPath(line, line.words(1, 1)[0]);
  return runs([path](ScenarioRunner& r) {
    const SceneObject target = r.object(path);
    // The flag compared is the one in the world, which inactive ancestors also turn off. A handle
    // that is not alive ends the step here without a message from this line.
    if (!target.alive() || target.activeInWorld() == Active) return;
    // An object whose own flag is set is still inactive under an inactive parent.
    const std::string found = target.activeSelf() ? "it inactive under an inactive parent"
                                                  : std::string("it ") + activity(false);
    // The wording in found is used only when the object is inactive in the world, which can be a
    // failure only for active<true>.
    r.fail(pathText(path) + " " + activity(Active) + " in the world",
           target.activeInWorld() ? std::string("it active") : found);
  });
}

// Judges the component's enabled() alone, so a component on an inactive object can still pass as
// enabled. The word is kept beside the parsed target because the message shows what the script
// wrote. The type's name is read when the step runs, so the type description must still exist
// then.
template <bool Enabled>
Step enabled(const ScriptLine& line) {
  const Word word = line.words(1, 1)[0];
  const ComponentTarget target = componentTarget(line, word);
  return runs([target, word](ScenarioRunner& r) {
    const Component* c = r.component(target.path, target.type->name);
    if (c == nullptr || c->enabled() == Enabled) return;
    r.fail(shown(word) + (Enabled ? " enabled" : " disabled"),
           Enabled ? "it disabled" : "it enabled");
  });
}

template <bool Interactable>
Step interactable(const ScriptLine& line) {
  const std::string path = objectPath(line, line.words(1, 1)[0]);
  return runs([path](ScenarioRunner& r) {
    // dynamic_cast of a null pointer gives null, so a component that was not found and one of
    // another class both leave at the next line.
    const auto* button = dynamic_cast<UiButton*>(r.component(path, UiButton::typeName));
    if (button == nullptr || button->interactable == Interactable) return;
    r.fail("the UiButton on " + pathText(path) +
               (Interactable ? " interactable" : " not interactable"),
           Interactable ? "it not interactable" : "it interactable");
  });
}

// The text of a label, or what an input field holds.
Step text(const ScriptLine& line) {
  // Exactly two words are asked for, the path and the quoted text.
  const auto words = line.words(2, 2);
  const std::string path = objectPath(line, words[0]);
  const std::string expected = quotedText(line, words[1]);
  return runs([path, expected](ScenarioRunner& r) {
    const SceneObject target = r.object(path);
    if (!target.alive()) return;
    const std::string* actual = nullptr;
    // The label is tried first, so an object with both a UiText and a UiInputField is judged by
    // its label and the field is not looked at.
    if (auto* label = target.findComponent<UiText>())
      actual = &label->text;
    else if (auto* field = target.findComponent<UiInputField>())
      actual = &field->text;
    if (actual == nullptr)
      return r.fail("a UiText or UiInputField on " + pathText(path), "neither");
    // The whole text must be equal, case and spaces included, unlike the log expectations, which
    // look for a part of a line.
    if (*actual != expected)
      r.fail("the text of " + pathText(path) + " to be " + inQuotes(expected), inQuotes(*actual));
  });
}

// Each log expectation looks at the lines logged since the previous one (or since the run began).
enum class Logged { Line, ErrorLine, NoLine };

// Taking the log uses up its lines whatever the outcome, including those after the match. With "a"
// and "b" logged, expecting "b" and then "a" fails at the second step, because the first one took
// both lines.
template <Logged Kind>
Step logged(const ScriptLine& line) {
  const std::string expected = quotedText(line, line.words(1, 1)[0]);
  return runs([expected](ScenarioRunner& r) {
    const std::vector<LogLine> lines = r.takeLog();
    // Counts only lines of the kind asked for: with three lines logged, one of them an error, a
    // failed error expectation reports "none among 1 error line".
    std::size_t looked = 0;
    for (const LogLine& l : lines) {
      // Only the error kind filters. The other two kinds look at error lines as well, so no-log
      // also fails on an error that contains the text.
      if (Kind == Logged::ErrorLine && !l.error) continue;
      ++looked;
      if (l.text.find(expected) == std::string::npos) continue;
      if (Kind != Logged::NoLine) return;
      return r.fail(
          "no log line containing " + inQuotes(expected) + " since the previous log expectation",
          (l.error ? "[error] " : "[info] ") + l.text);
    }
    // Getting past the loop means that nothing matched, which is success for no-log and failure
    // for the other two.
    if (Kind == Logged::NoLine) return;
    const bool errors = Kind == Logged::ErrorLine;
    const char* what = errors ? "error line" : "log line";
    r.fail(std::string(errors ? "an " : "a ") + what + " containing " + inQuotes(expected) +
               " since the previous log expectation",
           "none among " + std::to_string(looked) + " " + what + (looked == 1 ? "" : "s"));
  });
}

// A row holds the word that selects the kind, the form of the line and the function that builds
// the step. Opposites share a template and differ only in its argument.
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
};

}  // namespace

// The span views a constant array with static storage, so it stays valid for the whole run.
std::span<const StepKind> expectationKinds() {
  return kExpectations;
}

}  // namespace rodovia
