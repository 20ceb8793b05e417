#include "app/Session.h"

#include <cstdio>
#include <iostream>
#include <ostream>

#include "app/GameComponents.h"
#include "engine/Registry.h"
#include "physics/ScenePhysics.h"
#include "platform/posix/Browser.h"
#include "scenario/StorySummary.h"

namespace rodovia {

std::ostream& reporting(std::ostream& err) {
  std::cout.flush();
  // Text written through C's stdio may wait in a buffer of its own, so both are flushed.
  std::fflush(stdout);
  return err;
}

Session::Session(Key, const RunOptions& options, const Registry& registry, std::ostream& err,
                 ParsedScript parsed)
    : options_(options),
      parsed_(std::move(parsed)),
      hasScript_(!options.script.empty()),
      log_(LogOutputs{true, options.story, options.logFile}),
      runtime_(registry, log_, SceneCatalogue(options.scenes)),
      runner_(runtime_, log_, err) {
  // Cars drive and the character walks with the physics every front end uses.
  runtime_.setSimulation(std::make_unique<physics::ScenePhysics>());
  // Without --dt the runtime keeps its own frame time.
  if (options.dt) runtime_.setFrameTime(*options.dt);
  runner_.setStory(options.story);
}

// Members are destroyed in reverse order of declaration: runner, runtime, downloads, services,
// log. Each thus goes before those it was given in the constructor or in `setUp()`.
Session::~Session() = default;

std::variant<std::unique_ptr<Session>, int> Session::open(const RunOptions& options,
                                                          const Registry& registry,
                                                          std::ostream& err, SessionKind kind) {
  const std::string command = std::string("rodovia ") + kind.verb + ": ";
  ParsedScript parsed;
  if (!options.script.empty()) {
    parsed = readScript(options.script, registry);
    if (!parsed.errors.empty()) {
      for (const ScriptError& e : parsed.errors) reporting(err) << e.text() << "\n";
      return 2;
    }
  }
  if (options.scene.empty() && parsed.script.firstLoad() == nullptr) {
    reporting(err) << command << "give --scene NAME, or a script that loads a scene\n";
    return 2;
  }
  for (const std::string& pref : options.prefs) {
    const auto stored = parsePref(pref);
    if (const auto* problem = std::get_if<std::string>(&stored)) {
      reporting(err) << command << *problem << "\n";
      return 2;
    }
  }

  auto session = std::make_unique<Session>(Key{}, options, registry, err, std::move(parsed));
  if (options.quality) {
    const auto levels = static_cast<int>(session->runtime_.qualityLevels().size());
    if (*options.quality < 0 || *options.quality >= levels) {
      reporting(err) << command << "--quality takes a level from 0 to " << levels - 1 << ", found "
                     << *options.quality << "\n";
      return 2;
    }
    session->runtime_.setQualityLevel(*options.quality);
  }
  std::vector<std::string> problems;
  if (!options.scene.empty()) {
    // Read once in the run: what is checked here is what setUp() and the script's first load
    // load, even if the file changes meanwhile.
    for (const Problem& p : session->runtime_.known(options.scene).problems)
      problems.push_back(p.text());
  }
  for (const ScriptError& e : session->runner_.sceneProblems(session->parsed_.script))
    problems.push_back(e.text());
  if (!problems.empty()) {
    for (const std::string& p : problems) reporting(err) << p << "\n";
    return 2;
  }
  if (auto error = session->setUp(kind)) {
    reporting(err) << *error << "\n";
    return 2;
  }
  return session;
}

std::optional<std::string> Session::setUp(const SessionKind& kind) {
  services_.emplace(options_, log_, kind.liveAds, kind.playerPicks);
  // Downloads read audio from the cache folder that the run's services chose.
  downloads_.emplace(services_->platform().cacheFolder, options_.network);
  runtime_.setPlatform(services_->platform(&downloads_->web()));
  const std::filesystem::path assets = assetFolderBeside(options_.scenes);
  runtime_.setPrefabs(SceneCatalogue(assets / "prefabs"));
  runtime_.setPictureReader(assetPictures(assets));
  if (kind.systemBrowser)
    runtime_.setBrowser([this](const std::string& url) {
      if (const std::string problem = openInBrowser(url); !problem.empty()) log_.error(problem);
    });
  runner_.setNetwork(&*downloads_);
  runner_.setAdNetwork(services_->adNetwork());
  if (!options_.scene.empty()) {
    const std::shared_ptr<const SceneDocument> first = runtime_.known(options_.scene).document;
    if (first) runtime_.replaceScene(*first);
  }
  return std::nullopt;
}

void Session::playScript() {
  if (hasScript_) runner_.play(parsed_.script, options_.scene);
}

void Session::startScript() {
  if (hasScript_) runner_.start(parsed_.script, options_.scene);
}

bool Session::advanceScript() {
  return runner_.advance();
}

int Session::finish(bool summary) {
  if (summary) {
    // The log is finished before the outcome and the summary are printed, so they come after it.
    log_.finish();
    runner_.tellOutcome(std::cout);
    printStorySummary(runtime_, gameStanding(), std::cout);
  }
  return runner_.failures() > 0 ? 1 : 0;
}

}  // namespace rodovia
