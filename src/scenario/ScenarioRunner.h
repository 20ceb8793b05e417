#pragma once
// Plays a parsed scenario script against a runtime, step by step, between frames. A failed
// expectation, or an action whose path names no object in the scene of that moment (or an object
// without the component it needs), is reported as "FILE:LINE: expected ..., found ..." on the
// error stream and the script goes on; failures() counts them for the exit status.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "control/AdNetworkControl.h"
#include "control/NetworkControl.h"
#include "engine/GameLog.h"
#include "engine/Runtime.h"
#include "scenario/ScenarioScript.h"

namespace rodovia {

class ScenarioRunner {
 public:
  // Standard output is flushed before each report, so that the game's log and the reports read
  // in the order they happened when both go to a terminal.
  ScenarioRunner(Runtime& runtime, GameLog& log, std::ostream& err);

  // Every scene the script loads, read as the load will read it: what keeps one from loading,
  // each problem located at the first line that names the scene. Empty when the script may run.
  std::vector<ScriptError> sceneProblems(const ScenarioScript& script) const;

  // Plays every step in order. `loaded` names the scene the run has loaded already: when the
  // script's first `load` names it too, the scene is not loaded a second time. Once the
  // runtime is asked to stop (the window closed), the steps left are not played.
  void play(const ScenarioScript& script, std::string_view loaded = {});
  // The same a frame at a time, for a loop that something else drives (a browser calls back
  // once a frame and may not be kept waiting): start() readies `script`, which must outlive
  // the run; each advance() plays the steps up to and including the next frame that one of
  // them runs, and is false once the script has ended. play() is start() then advance() until
  // false.
  void start(const ScenarioScript& script, std::string_view loaded = {});
  bool advance();
  int failures() const { return failures_; }
  // Tell the run as a story on standard output: the script's comments above each step, then
  // each action ("> click Shop/Buy") as it is played, so the game's log reads as the answer to
  // what the player did.
  void setStory(bool story) { story_ = story; }
  // "All 40 expectations held." or how many failed.
  void tellOutcome(std::ostream& out) const;
  // The ad network that `ads` actions drive and `expect ad` looks at. After every step the
  // runner waits for the network to deliver what is due, so a line reads the events that the
  // lines before it caused.
  void setAdNetwork(AdNetworkControl* network) { adNetwork_ = network; }
  // The network that `network` and `serve` set up.
  void setNetwork(NetworkControl* network) { network_ = network; }

  // For the steps.
  Runtime& runtime() { return runtime_; }
  // A step's frames: `count` of them, which the runner runs once the step has returned (fewer
  // if the runtime is asked to stop), then `after` (what the step held for the frames, let
  // go). The step's line stays the one that reports until they have run.
  void runFrames(std::int64_t count, std::function<void()> after = {});
  Scene& scene() { return runtime_.scene(); }
  const Registry& registry() const { return runtime_.registry(); }
  // The lines logged since the previous call: what a log expectation looks at.
  std::vector<LogLine> takeLog() { return log_.take(); }
  // Reports "FILE:LINE: expected <expected>, found <found>" for the step that runs now.
  void fail(std::string_view expected, std::string_view found);
  // The object at `path` in the scene of this moment; an empty handle, reported, when none.
  SceneObject object(const std::string& path);
  // The first component of the type called `type` on the object at `path`; nullptr, reported,
  // when there is no such object or it has no such component.
  Component* component(const std::string& path, std::string_view type);
  // Whether `component` is one the scene holds now (a reference may outlive its object).
  bool holds(const Component* component);
  // The ad network of the run; nullptr, reported, when the run has none.
  AdNetworkControl* adNetwork();
  // The network control of the run; nullptr, reported, when the run has none.
  NetworkControl* network();

 private:
  void tell(const Step& step, bool skipped);
  void beginStep(const Step& step);
  void runOwedFrame();
  void endStep();

  Runtime& runtime_;
  GameLog& log_;
  std::ostream& err_;
  std::string file_;
  const ScenarioScript* script_ = nullptr;  // while one plays
  std::size_t next_ = 0;                    // its step to begin next
  const Step* skip_ = nullptr;              // its first load, when the run loaded that scene
  std::int64_t framesOwed_ = 0;             // of the step that plays now
  std::function<void()> afterFrames_;
  int line_ = 0;
  int failures_ = 0;
  bool story_ = false;
  int expectations_ = 0;
  AdNetworkControl* adNetwork_ = nullptr;
  NetworkControl* network_ = nullptr;
};

}  // namespace rodovia
