// The rodovia command: run a scene (headless) or a scenario, check scene files, describe the
// component types.

#include <iostream>

#include <CLI/CLI.hpp>

#include "app/Commands.h"
#include "app/GameComponents.h"
#include "engine/Registry.h"

int main(int argc, char** argv) {
  rodovia::Registry registry;
  rodovia::addAllComponents(registry);

  CLI::App app{"Rodovia: the game logic of a driving game, headless."};
  app.require_subcommand(1);

  rodovia::RunOptions run;
  CLI::App* runCmd = app.add_subcommand("run", "Play a scene headless, optionally with a scenario");
  runCmd->add_option("--scene", run.scene, "The first scene, by name");
  runCmd->add_option("--scenes", run.scenes, "The folder of scenes")->capture_default_str();
  runCmd->add_option("--script", run.script, "A scenario script to play");
  runCmd->add_option("--frames", run.frames, "Frames to run (after the script)")
      ->check(CLI::NonNegativeNumber);
  runCmd->add_option("--dt", run.dt, "Frame time in seconds")->check(CLI::PositiveNumber);
  runCmd->add_flag("--story", run.story,
                   "Tell the run as a story: each action under the script's comments, the log "
                   "with repeated lines collapsed, and the state of the game at the end");
  runCmd->add_option("--log", run.logFile, "Write every line of the game's log to this file");
  runCmd->add_option("--data-dir", run.dataDir,
                     "The preference store's folder (default: one of the run's own, removed at "
                     "its end)");
  runCmd->add_option("--pref", run.prefs,
                     "KEY=VALUE stored before the first scene loads, as an earlier run would "
                     "have left it (repeatable)");
  runCmd->add_option("--ads-config", run.adsConfig, "The house ad network's settings")
      ->capture_default_str();
  runCmd
      ->add_option("--network", run.network,
                   "The network reachability downloads see (default: the machine's interfaces)")
      ->check(CLI::IsMember({"none", "carrier", "lan"}));
  runCmd->add_option("--cache-dir", run.cacheDir,
                     "The cache folder, where a chosen song is copied (default: "
                     "$XDG_CACHE_HOME/rodovia)");

  std::vector<std::string> files;
  CLI::App* checkCmd = app.add_subcommand("check", "Report every problem of scene files");
  checkCmd->add_option("files", files, "Scene files")->required();

  std::optional<std::string> type;
  CLI::App* describeCmd =
      app.add_subcommand("describe", "List component types with their fields and operations");
  describeCmd->add_option("type", type, "One component type");

  CLI::App* schemaCmd =
      app.add_subcommand("schema", "Print a JSON Schema of scene files, for editors");
  CLI::App* docsCmd =
      app.add_subcommand("docs", "Print the reference of every component type, in Markdown");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int status = app.exit(e);
    return status == 0 ? 0 : 2;
  }

  if (*runCmd) return rodovia::runCommand(run, registry, std::cout, std::cerr);
  if (*checkCmd) return rodovia::checkCommand(files, registry, std::cout);
  if (*describeCmd) return rodovia::describeCommand(type, registry, std::cout);
  if (*schemaCmd) return rodovia::schemaCommand(registry, std::cout);
  if (*docsCmd) return rodovia::docsCommand(registry, std::cout);
  return 2;
}
