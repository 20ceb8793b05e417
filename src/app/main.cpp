// The rodovia command: run a scene (headless) or a scenario, play in a window, check scene files,
// describe the component types.

#include <iostream>

#include <CLI/CLI.hpp>

#include "app/Commands.h"
#include "app/GameComponents.h"
#include "app/PlayCommand.h"
#include "engine/Registry.h"

int main(int argc, char** argv) {
  rodovia::Registry registry;
  rodovia::addAllComponents(registry);

  CLI::App app{"Rodovia: a driving game, headless or in a window."};
  app.require_subcommand(1);

  // The options that run and play share: what to play, and with which stores and services.
  const auto addRunOptions = [](CLI::App* cmd, rodovia::RunOptions& run, const char* dataDir) {
    cmd->add_option("--scene", run.scene, "The first scene, by name");
    cmd->add_option("--scenes", run.scenes, "The folder of scenes")->capture_default_str();
    cmd->add_option("--script", run.script, "A scenario script to play");
    cmd->add_option("--dt", run.dt, "Frame time in seconds")->check(CLI::PositiveNumber);
    cmd->add_option("--log", run.logFile, "Write every line of the game's log to this file");
    cmd->add_option("--data-dir", run.dataDir, dataDir);
    cmd->add_option("--pref", run.prefs,
                    "KEY=VALUE stored before the first scene loads, as an earlier run would "
                    "have left it (repeatable)");
    cmd->add_option("--ads-config", run.adsConfig,
                    "The house ad network's settings (default: config/ads.json beside the "
                    "folder of scenes)");
    cmd->add_option("--network", run.network,
                    "The network reachability downloads see (default: the machine's interfaces)")
        ->check(CLI::IsMember({"none", "carrier", "lan"}));
    cmd->add_option("--quality", run.quality,
                    "The graphics quality level, from 0 (Muito baixo) to 5 (Ultra); run starts "
                    "at 5, play at 2 (Médio) and steps down while frames take too long");
    cmd->add_option("--cache-dir", run.cacheDir,
                    "The cache folder, where a chosen song is copied (default: "
                    "$XDG_CACHE_HOME/rodovia)");
  };

  rodovia::RunOptions run;
  CLI::App* runCmd = app.add_subcommand("run", "Play a scene headless, optionally with a scenario");
  addRunOptions(runCmd, run,
                "The preference store's folder (default: one of the run's own, removed at its "
                "end)");
  runCmd->add_option("--frames", run.frames, "Frames to run (after the script)")
      ->check(CLI::NonNegativeNumber);
  runCmd->add_flag("--story", run.story,
                   "Tell the run as a story: each action under the script's comments, the log "
                   "with repeated lines collapsed, and the state of the game at the end");

  rodovia::PlayOptions play;
  CLI::App* playCmd = app.add_subcommand(
      "play", "Play in a window, optionally a scenario, paced as a player sees it");
  addRunOptions(playCmd, play.run,
                "The preference store's folder (default: $XDG_DATA_HOME/rodovia, the user's)");
  playCmd
      ->add_option("--frames", play.run.frames,
                   "Frames to play (after the script, if any), then close the window")
      ->check(CLI::NonNegativeNumber);
  playCmd->add_flag("--summary", play.summary,
                    "At the end, the outcome of the script and where the game stands, as run "
                    "--story tells it");
  playCmd->add_option("--screenshot", play.screenshot, "Write the last frame to this PNG file");
  playCmd->add_option("--ui-rects", play.uiRects,
                      "Keep the window-pixel rectangle of every clickable element in this JSON "
                      "file, rewritten when it changes");
  playCmd->add_flag("--stats", play.stats,
                    "At the end, frame times, the game's CPU time, draw calls and memory");
  playCmd->add_flag("--hide-ui", play.hideUi,
                    "Draw the world without the UI, for pictures of it (scripts still click)");
  playCmd->add_option("--record", play.record,
                      "Write the session to this file as a scenario script that run plays back, "
                      "closed by expectations of where the game stands at the end");
  playCmd->add_flag("--watch", play.watch,
                    "Reload the scene when its file or a prefab changes on disk, once it passes "
                    "check; the problems of one that does not are shown over the game");
  // For tests of long scripts alone (the demo is minutes of paced frames); not in the help.
  playCmd->add_flag("--unpaced", play.unpaced, "Frames as fast as they are drawn")->group("");
  std::string size;
  playCmd->add_option("--size", size, "The window's size at the start, WIDTHxHEIGHT (1280x720)")
      ->check([](const std::string& text) {
        return rodovia::parseWindowSize(text) ? std::string()
                                              : "expected WIDTHxHEIGHT, found " + text;
      });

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
  if (*playCmd) {
    if (const auto parsed = rodovia::parseWindowSize(size)) {
      play.width = parsed->first;
      play.height = parsed->second;
    }
    return rodovia::playCommand(play, registry, std::cerr);
  }
  if (*checkCmd) return rodovia::checkCommand(files, registry, std::cout);
  if (*describeCmd) return rodovia::describeCommand(type, registry, std::cout);
  if (*schemaCmd) return rodovia::schemaCommand(registry, std::cout);
  if (*docsCmd) return rodovia::docsCommand(registry, std::cout);
  return 2;
}
