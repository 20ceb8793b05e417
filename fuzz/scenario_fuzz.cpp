// A scenario script: parsed and, when it parses and its scenes read, played as `rodovia run`
// plays it, on the test scenes or the game's. `serve` and `settle` are left out (one opens a port,
// the other waits on the wall clock), and so is a script that would run more frames than a fuzzing
// run can afford; `pick` takes only the project's own test files.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/SceneCatalogue.h"
#include "fuzz/FuzzWorld.h"
#include "scenario/ScenarioRunner.h"
#include "scenario/ScenarioScript.h"

namespace {

constexpr double kMostFrames = 600;

std::vector<std::string> wordsOf(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

double numberIn(const std::vector<std::string>& words, std::size_t i, double otherwise) {
  if (i >= words.size()) return otherwise;
  char* end = nullptr;
  const double v = std::strtod(words[i].c_str(), &end);
  return end != words[i].c_str() && std::isfinite(v) ? v : otherwise;
}

// A picked path the harness lets the game copy: one of the project's test files, by a relative
// path that stays inside them.
bool ownTestFile(const std::string& word) {
  const std::string_view path(word);
  const bool quoted = path.size() >= 2 && path.front() == '"' && path.back() == '"';
  const std::string_view inner = quoted ? path.substr(1, path.size() - 2) : path;
  return (inner.starts_with("tests/scenarios/files/") || inner.starts_with("assets/audio/")) &&
         inner.find("..") == std::string_view::npos;
}

// Scripts name their files from the project's folder, as the test runs do: the folder an input
// plays in, and only while it plays (libFuzzer keeps its logs where it was started).
class InProjectFolder {
 public:
  InProjectFolder() : before_(std::filesystem::current_path()) {
    std::filesystem::current_path(rodovia::fuzz::sourceFolder());
  }
  ~InProjectFolder() { std::filesystem::current_path(before_); }
  InProjectFolder(const InProjectFolder&) = delete;
  InProjectFolder& operator=(const InProjectFolder&) = delete;

 private:
  std::filesystem::path before_;
};

// What of the script the harness plays: every step but those that reach outside; false when the
// script would run too many frames.
bool playable(rodovia::ScenarioScript& script) {
  std::vector<rodovia::Step> kept;
  double frameTime = 1.0 / 60, frames = 0;
  for (rodovia::Step& step : script.steps) {
    const std::vector<std::string> words = wordsOf(step.text);
    if (words.empty()) continue;
    const std::string& action = words[0];
    if (action == "serve" || action == "settle") continue;
    if (action == "pick")
      for (std::size_t i = 1; i < words.size(); ++i)
        if (!ownTestFile(words[i])) return false;
    if (action == "dt") frameTime = numberIn(words, 1, frameTime);
    if (action == "frame") frames += numberIn(words, 1, 1);
    if ((action == "drive" || action == "walk") && frameTime > 0)
      frames += numberIn(words, 3, 0) / frameTime;
    if (frames > kMostFrames) return false;
    kept.push_back(std::move(step));
  }
  script.steps = std::move(kept);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace rodovia;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ParsedScript parsed = parseScript(text, "fuzz.scn", fuzz::gameRegistry());
  if (!parsed.errors.empty() || parsed.script.firstLoad() == nullptr || !playable(parsed.script))
    return 0;  // a run would exit with 2, or the harness does not play it

  // The test scenes, or the game's own (City, Highway) for a script that starts there.
  std::filesystem::path scenes = fuzz::sourceFolder() / "tests" / "scenarios" / "scenes";
  if (!SceneCatalogue(scenes).find(*parsed.script.firstLoad()->scene))
    scenes = fuzz::sourceFolder() / "scenes";
  const InProjectFolder here;
  fuzz::FuzzWorld world(scenes);
  std::ostringstream reports;
  ScenarioRunner runner(world.runtime(), world.log(), reports);
  runner.setAdNetwork(&world.ads());
  if (!runner.sceneProblems(parsed.script).empty()) return 0;  // a run would exit with 2
  runner.play(parsed.script);
  return 0;
}
