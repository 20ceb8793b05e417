// `rodovia run`: one scene headless for some frames, or a scenario script played against it.
// Everything that can be wrong with the input (the script, a scene it loads, the first scene) is
// found before the first scene loads, so a run with status 2 ran nothing.

#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <ostream>

#include "app/Commands.h"
#include "app/GameComponents.h"
#include "app/RunDownloads.h"
#include "app/RunServices.h"
#include "engine/GameLog.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "physics/ScenePhysics.h"
#include "scenario/ScenarioRunner.h"
#include "scenario/ScenarioScript.h"
#include "scenario/StorySummary.h"

namespace rodovia {
namespace {

// The game's log goes to standard output as it happens; reports on the error stream come after
// what was logged before them.
std::ostream& reporting(std::ostream& err) {
  std::cout.flush();
  std::fflush(stdout);
  return err;
}

int play(const RunOptions& options, const Registry& registry, std::ostream& err) {
  ParsedScript parsed;
  if (!options.script.empty()) {
    parsed = readScript(options.script, registry);
    if (!parsed.errors.empty()) {
      for (const ScriptError& e : parsed.errors) reporting(err) << e.text() << "\n";
      return 2;
    }
  }
  const ScenarioScript& script = parsed.script;
  const Step* firstLoad = script.firstLoad();
  if (options.scene.empty() && firstLoad == nullptr) {
    reporting(err) << "rodovia run: give --scene NAME, or a script that loads a scene\n";
    return 2;
  }
  for (const std::string& pref : options.prefs) {
    const auto stored = parsePref(pref);
    if (const auto* problem = std::get_if<std::string>(&stored)) {
      reporting(err) << "rodovia run: " << *problem << "\n";
      return 2;
    }
  }

  // The services outlive the runtime, whose components hold their ads; the log outlives both.
  // They are set up once the input is known to be good, so a run with status 2 touched no store.
  GameLog log(LogOutputs{true, options.story, options.logFile});
  std::optional<RunServices> services;
  std::optional<RunDownloads> downloads;
  Runtime runtime(registry, log, SceneCatalogue(options.scenes));
  // Cars drive and the character walks with the physics every front end uses.
  runtime.setSimulation(std::make_unique<physics::ScenePhysics>());
  if (options.dt) runtime.setFrameTime(*options.dt);
  ScenarioRunner runner(runtime, log, err);
  runner.setStory(options.story);

  std::vector<std::string> problems;
  if (!options.scene.empty())
    for (const Problem& p : runtime.read(options.scene).problems) problems.push_back(p.text());
  for (const ScriptError& e : runner.sceneProblems(script)) problems.push_back(e.text());
  if (!problems.empty()) {
    for (const std::string& p : problems) reporting(err) << p << "\n";
    return 2;
  }

  services.emplace(options, log);
  // Downloads read audio from the cache folder that the run's services chose.
  downloads.emplace(services->platform().cacheFolder, options.network);
  runtime.setPlatform(services->platform(&downloads->web()));
  const std::filesystem::path assets = assetFolderBeside(options.scenes);
  runtime.setPrefabs(SceneCatalogue(assets / "prefabs"));
  runtime.setPictureReader(assetPictures(assets));
  runner.setNetwork(&*downloads);
  runner.setAdNetwork(services->adNetwork());
  if (!options.scene.empty()) {
    if (auto error = runtime.loadSceneNow(options.scene)) {
      reporting(err) << *error << "\n";
      return 2;
    }
  }
  if (!options.script.empty()) runner.play(script, options.scene);
  const std::int64_t frames = options.frames.value_or(options.script.empty() ? 1 : 0);
  for (std::int64_t i = 0; i < frames; ++i) runtime.frame();
  if (options.story) {
    log.finish();
    runner.tellOutcome(std::cout);
    printStorySummary(runtime, gameStanding(), std::cout);
  }
  return runner.failures() > 0 ? 1 : 0;
}

}  // namespace

int runCommand(const RunOptions& options, const Registry& registry, std::ostream& out,
               std::ostream& err) {
  (void)out;  // the game's log writes to standard output itself
  // Game code runs contained; this is the last word for a fault of the runner itself, which
  // must end the run with a message rather than a crash.
  try {
    return play(options, registry, err);
  } catch (const std::exception& e) {
    reporting(err) << "rodovia run: " << e.what() << "\n";
    return 2;
  }
}

}  // namespace rodovia
