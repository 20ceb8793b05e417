#include "scenario/ScenarioRunner.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <iostream>
#include <set>
#include <utility>

#include "scenario/ScriptLine.h"

namespace rodovia {

ScenarioRunner::ScenarioRunner(Runtime& runtime, GameLog& log, std::ostream& err)
    : runtime_(runtime), log_(log), err_(err) {}

std::vector<ScriptError> ScenarioRunner::sceneProblems(const ScenarioScript& script) const {
  std::vector<ScriptError> out;
  std::set<std::string, std::less<>> seen;
  for (const Step& step : script.steps) {
    if (!step.scene || !seen.insert(*step.scene).second) continue;
    for (const Problem& p : runtime_.known(*step.scene).problems)
      out.push_back({script.file, step.line, p.text()});
  }
  return out;
}

void ScenarioRunner::play(const ScenarioScript& script, std::string_view loaded) {
  start(script, loaded);
  while (advance()) {
  }
}

void ScenarioRunner::start(const ScenarioScript& script, std::string_view loaded) {
  file_ = script.file;
  script_ = &script;
  next_ = 0;
  skip_ = script.firstLoad();
  if (skip_ != nullptr && (loaded.empty() || *skip_->scene != loaded)) skip_ = nullptr;
  framesOwed_ = 0;
  afterFrames_ = {};
}

bool ScenarioRunner::advance() {
  while (script_ != nullptr) {
    if (framesOwed_ > 0 && !runtime_.stopRequested()) {
      runOwedFrame();
      return true;
    }
    if (framesOwed_ > 0) {  // the player closed the window during the step's frames
      framesOwed_ = 0;
      endStep();
    }
    if (next_ == script_->steps.size() || runtime_.stopRequested()) {
      script_ = nullptr;  // the steps left are not played once the window is closed
      break;
    }
    beginStep(script_->steps[next_++]);
  }
  return false;
}

void ScenarioRunner::runFrames(std::int64_t count, std::function<void()> after) {
  framesOwed_ = std::max<std::int64_t>(count, 0);
  afterFrames_ = std::move(after);
}

// Game code runs contained; the try blocks keep a fault in the runner's own reading of the
// world from ending the run without a word.
void ScenarioRunner::beginStep(const Step& step) {
  if (step.text.starts_with("expect")) ++expectations_;
  if (story_) tell(step, &step == skip_);
  if (&step == skip_) return;
  line_ = step.line;
  try {
    step.run(*this);
  } catch (const std::exception& e) {
    framesOwed_ = 0;
    fail("the line to run", e.what());
  }
  if (framesOwed_ == 0) endStep();
}

void ScenarioRunner::runOwedFrame() {
  try {
    runtime_.frame();
    --framesOwed_;
  } catch (const std::exception& e) {
    framesOwed_ = 0;
    fail("the line to run", e.what());
  }
  if (framesOwed_ == 0) endStep();
}

void ScenarioRunner::endStep() {
  try {
    if (auto after = std::exchange(afterFrames_, {})) after();
    if (adNetwork_ != nullptr) adNetwork_->settle();
  } catch (const std::exception& e) {
    fail("the line to run", e.what());
  }
}

void ScenarioRunner::tell(const Step& step, bool skipped) {
  log_.flush();  // what the game said so far comes before what the player does next
  if (!step.narration.empty()) {
    std::cout << "\n";
    for (const std::string& line : step.narration) std::cout << line << "\n";
  }
  if (!skipped && !step.text.starts_with("expect")) std::cout << "> " << step.text << "\n";
  std::cout.flush();
}

void ScenarioRunner::tellOutcome(std::ostream& out) const {
  if (failures_ == 0)
    out << "\nAll " << expectations_ << " expectations held.\n";
  else
    out << "\n" << failures_ << " of " << expectations_ << " expectations failed.\n";
}

void ScenarioRunner::fail(std::string_view expected, std::string_view found) {
  ++failures_;
  // Both output buffers are emptied first, so that the failure appears after the output that led
  // up to it when the streams share a terminal.
  std::cout.flush();
  std::fflush(stdout);
  err_ << file_ << ":" << line_ << ": expected " << expected << ", found " << found << std::endl;
}

SceneObject ScenarioRunner::object(const std::string& path) {
  SceneObject found = scene().find(path);
  if (!found.alive()) {
    const std::string& scene = runtime_.sceneName();
    fail("an object at " + pathText(path),
         scene.empty() ? "no scene loaded" : "none in scene " + scene);
    return {};
  }
  return found;
}

// Returns the first component whose type name is exactly `type`; one of a derived type with
// another name does not match. Null means the failure has been reported, so callers must not
// report it again.
Component* ScenarioRunner::component(const std::string& path, std::string_view type) {
  const SceneObject target = object(path);
  if (!target.alive()) return nullptr;
  for (Component* c : target.components())
    if (c->typeName() == type) return c;
  const bool vowel =
      !type.empty() && std::string_view("AEIOUaeiou").find(type.front()) != std::string_view::npos;
  fail((vowel ? "an " : "a ") + std::string(type) + " on " + pathText(path), "none");
  return nullptr;
}

// Compares addresses across the scene's entries and never dereferences `component`. Null is
// refused first because it would equal the pointer of an empty entry.
bool ScenarioRunner::holds(const Component* component) {
  if (component == nullptr) return false;
  for (std::size_t i = 0; i < scene().componentCount(); ++i)
    if (scene().entry(i).component.get() == component) return true;
  return false;
}

AdNetworkControl* ScenarioRunner::adNetwork() {
  if (adNetwork_ == nullptr) fail("an ad network in this run", "none");
  return adNetwork_;
}

NetworkControl* ScenarioRunner::network() {
  if (network_ == nullptr) fail("a run that can set up the network", "none");
  return network_;
}

}  // namespace rodovia
