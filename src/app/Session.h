#pragma once
// What `run` and `play` set up alike: the script read and checked, the --pref values checked,
// every scene the run will load read, then the game's log, the runtime with the physics, the
// scenario runner, the services and the downloads, and the first scene loaded. Everything that
// can be wrong with the input is found before the first scene loads and before any store is
// opened, so a run that ends with status 2 ran nothing and touched nothing.

#include <iosfwd>
#include <memory>
#include <optional>
#include <variant>

#include "app/Commands.h"
#include "app/RunDownloads.h"
#include "app/RunServices.h"
#include "engine/GameLog.h"
#include "engine/Runtime.h"
#include "scenario/ScenarioRunner.h"
#include "scenario/ScenarioScript.h"

namespace rodovia {

class Registry;

// Flushes standard output first, so a report on the error stream comes after what the game
// logged before it.
std::ostream& reporting(std::ostream& err);

// How the front end that opens the session differs.
struct SessionKind {
  const char* verb = "run";    // the command, in messages: "rodovia run: ..."
  bool liveAds = false;        // the ad network keeps its own pace rather than the script's
  bool systemBrowser = false;  // web pages the game opens go to the system's browser
  bool playerPicks = false;    // the player answers the file picker's dialogs, not a script
};

class Session {
 public:
  // The session, or the exit status 2 with every problem reported on `err`.
  static std::variant<std::unique_ptr<Session>, int> open(const RunOptions& options,
                                                          const Registry& registry,
                                                          std::ostream& err, SessionKind kind);
  // Only open() makes sessions.
  struct Key {
    explicit Key() = default;
  };
  Session(Key, const RunOptions& options, const Registry& registry, std::ostream& err,
          ParsedScript parsed);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  Runtime& runtime() { return runtime_; }
  // The run's file picker, for a front end that shows its dialogs.
  DialogFilePicker& filePicker() { return services_->filePicker(); }
  // The run's ad network, for a front end that shows its ads; null when the run has none.
  HouseAds* houseAds() { return services_->houseAds(); }
  ScenarioRunner& runner() { return runner_; }
  bool hasScript() const { return hasScript_; }
  // Plays the script, if there is one, through the runner.
  void playScript();
  // The same a frame at a time (ScenarioRunner::start and advance): false once there is no
  // script, or it has ended.
  void startScript();
  bool advanceScript();
  // With `summary`, the outcome of the expectations and where the game stands, on standard
  // output, as a story run ends. Returns the exit status: 1 when an expectation failed, else 0.
  int finish(bool summary);

 private:
  // The services, the downloads and the first scene; the message when the scene cannot load.
  std::optional<std::string> setUp(const SessionKind& kind);

  RunOptions options_;
  ParsedScript parsed_;
  bool hasScript_ = false;
  // The log outlives the services, and the services the runtime, whose components hold their
  // ads; they are set up once the input is known to be good.
  GameLog log_;
  std::optional<RunServices> services_;
  std::optional<RunDownloads> downloads_;
  Runtime runtime_;
  ScenarioRunner runner_;
};

}  // namespace rodovia
