#pragma once
// The `rodovia` commands, apart from their command line, so tests can run them.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace rodovia {

class Registry;

struct RunOptions {
  std::string scene;                   // --scene: the first scene, unless the script loads one
  std::string scenes = "scenes";       // --scenes: the catalogue folder
  std::string script;                  // --script: a scenario to play
  std::optional<std::int64_t> frames;  // --frames: frames to run (after the script, if any)
  std::optional<float> dt;             // --dt: frame time in seconds
  // --story: tell the run as a story: each action under the script's comments above it, the
  // game's log with repeated lines collapsed, and the state of the game at the end.
  bool story = false;
  std::string logFile;             // --log: every line of the game's log, uncollapsed
  std::string dataDir;             // --data-dir: the preference store's folder (default: a
                                   // folder of the run's own, removed at its end)
  std::vector<std::string> prefs;  // --pref KEY=VALUE: stored before the first scene loads
  std::string adsConfig;  // --ads-config: the house ad network's settings (default: adsConfigOf)
  std::string network;    // --network none|carrier|lan: reachability (default: the interfaces')
  std::string cacheDir;   // --cache-dir: the cache folder (default: $XDG_CACHE_HOME/rodovia)
  std::optional<int> quality;  // --quality N: the graphics quality level at the start
};

// Exit status: 0 done, 1 an expectation failed, 2 a scene or script is wrong (nothing ran).
int runCommand(const RunOptions& options, const Registry& registry, std::ostream& out,
               std::ostream& err);
// Reports every problem of every file, each file's warnings after its problems; 1 when any
// problem was found (warnings alone give 0).
int checkCommand(const std::vector<std::string>& files, const Registry& registry,
                 std::ostream& out);
// Prints every component type (or one) with its fields and operations; 1 for an unknown type.
int describeCommand(const std::optional<std::string>& type, const Registry& registry,
                    std::ostream& out);
// Prints a JSON Schema of the scene format, from the registry.
int schemaCommand(const Registry& registry, std::ostream& out);
// Prints the Markdown reference of every component type (docs/scenes.md).
int docsCommand(const Registry& registry, std::ostream& out);

}  // namespace rodovia
