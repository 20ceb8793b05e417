#include "frontend/SceneReload.h"

#include <algorithm>
#include <utility>

#include "engine/Runtime.h"
#include "host/Log.h"
#include "ui/overlays/ProblemPanel.h"

namespace rodovia::frontend {
namespace {

// A scene with hundreds of broken references would fill the window: the rest is in the log.
constexpr std::size_t kProblemsShown = 12;

std::string problemsHeadline(const std::filesystem::path& file, std::size_t count) {
  return file.string() + " was not reloaded: " + std::to_string(count) +
         (count == 1 ? " problem" : " problems") + "; the game plays on as it was";
}

}  // namespace

SceneReload::SceneReload(Runtime& runtime, DocumentCheck check, FileWatcher::Clock::duration quiet)
    : check_(std::move(check)), watcher_(quiet) {
  for (const std::string& name : runtime.prefabs().names()) {
    const std::filesystem::path file = *runtime.prefabs().find(name);
    if (const std::string problem = watcher_.watch(file); !problem.empty())
      runtime.log().error("--watch: " + problem);
    else
      prefabs_.push_back(file);
  }
  follow(runtime);
}

void SceneReload::follow(Runtime& runtime) {
  if (runtime.sceneName() == sceneName_) return;
  sceneName_ = runtime.sceneName();
  if (!sceneFile_.empty()) {
    watcher_.unwatch(sceneFile_);
    shown_.erase(sceneFile_);  // another scene plays now: what was wrong with this one is moot
  }
  sceneFile_.clear();
  const auto file = runtime.catalogue().find(sceneName_);
  if (!file) return;
  if (const std::string problem = watcher_.watch(*file); !problem.empty()) {
    runtime.log().error("--watch: " + problem);
    return;
  }
  sceneFile_ = *file;
}

void SceneReload::step(Runtime& runtime) {
  follow(runtime);
  bool reloadTheScene = false;
  for (const FileWatcher::Change& change : watcher_.poll()) {
    if (change.deleted) {
      tell(runtime, change.file,
           {change.file.string() + " was deleted; the game plays on as it was"});
      continue;
    }
    if (change.file == sceneFile_) {
      reloadTheScene = true;
      continue;
    }
    const ReloadOutcome outcome = reloadForPrefab(runtime, change.file, check_);
    tellOutcome(runtime, change.file, outcome);
    // The scene was read again for the prefab: it is as good as reloaded for its own change.
    if (outcome.replaced) reloadTheScene = false;
  }
  if (reloadTheScene) tellOutcome(runtime, sceneFile_, reloadScene(runtime, check_));
  follow(runtime);
}

void SceneReload::tellOutcome(Runtime& runtime, const std::filesystem::path& file,
                              const ReloadOutcome& outcome) {
  for (const Problem& w : outcome.warnings)
    runtime.log().info(Problem{w.file, w.pointer, "warning: " + w.message}.text());
  if (outcome.problems.empty()) {
    tell(runtime, file, {});
    if (outcome.replaced)
      runtime.log().info("Reloaded the scene " + runtime.sceneName() + " from " + file.string());
    // A problem with the scene file itself stands until it is sound: the prefab's reload read it.
    if (outcome.replaced && file != sceneFile_) tell(runtime, sceneFile_, {});
    return;
  }
  // A problem found in the scene file while a prefab asked for the reload belongs to the scene.
  const std::filesystem::path where =
      outcome.problems.front().file == file.string() ? file : std::filesystem::path(sceneFile_);
  std::vector<std::string> lines{problemsHeadline(where, outcome.problems.size())};
  for (const Problem& p : outcome.problems) lines.push_back(p.text());
  tell(runtime, where, std::move(lines));
}

void SceneReload::tell(Runtime& runtime, const std::filesystem::path& file,
                       std::vector<std::string> lines) {
  std::vector<std::string>& shown = shown_[file];
  for (const std::string& line : lines)
    if (std::find(shown.begin(), shown.end(), line) == shown.end()) runtime.log().error(line);
  shown = std::move(lines);
  if (shown.empty()) shown_.erase(file);
}

std::vector<std::string> SceneReload::lines() const {
  std::vector<std::string> out;
  for (const auto& [file, lines] : shown_) {
    const std::size_t shown = std::min(lines.size(), kProblemsShown + 1);  // with its headline
    out.insert(out.end(), lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(shown));
    if (lines.size() > shown)
      out.push_back("... and " + std::to_string(lines.size() - shown) + " more, in the log");
  }
  return out;
}

void SceneReload::draw(int width, int height) {
  ui::drawProblemPanel(lines(), width, height);
}

}  // namespace rodovia::frontend
