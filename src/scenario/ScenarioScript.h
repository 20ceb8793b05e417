#pragma once
// A scenario script (*.scn), read whole before anything runs: one action a line, each turned into
// a step that the scenario runner plays. Which actions and expectation kinds exist, and how each
// reads its line, is a table (ScenarioSteps.h); the syntax of a line is in ScriptLine.h.
// A script with any error is not played at all.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rodovia {

class Registry;
class ScenarioRunner;

struct Step {
  int line = 0;
  std::string text;  // the line as written, without its comment
  // The comment lines just above the step, without their '#': what the step is about, for a
  // run that tells its story.
  std::vector<std::string> narration;
  std::function<void(ScenarioRunner&)> run;
  std::optional<std::string> scene;  // the scene a `load` names, checked before the run
};

struct ScenarioScript {
  std::string file;
  std::vector<Step> steps;

  // The step of the script's first `load`, or nullptr.
  const Step* firstLoad() const;
};

// One thing wrong with a script: "FILE:LINE: message" (line 0: the file as a whole).
struct ScriptError {
  std::string file;
  int line = 0;
  std::string message;
  std::string text() const;
};

struct ParsedScript {
  ScenarioScript script;
  std::vector<ScriptError> errors;  // every malformed line; empty when the script may be played
};

// Scripts are written by hand; a bigger file is a mistake, not a scenario.
inline constexpr std::size_t kMaxScriptBytes = 1u << 20;
// A bound on `frame N` so that a slip of the keyboard does not hang a test run for hours.
inline constexpr std::int64_t kMaxFramesPerStep = 1'000'000;

// `registry` lets a line be checked against the component types it names.
ParsedScript parseScript(std::string_view text, const std::string& file, const Registry& registry);
ParsedScript readScript(const std::filesystem::path& path, const Registry& registry);

}  // namespace rodovia
