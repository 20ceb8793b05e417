#pragma once
// `rodovia play`: the game in a window. It shares its set-up with `run` (app/Session.h) and
// keeps its preference store in the user's data folder unless --data-dir names one, so what the
// player unlocks is there the next time.

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/Commands.h"

namespace rodovia {

class Registry;

struct PlayOptions {
  // What play shares with run: the scene and its folder, the script, --frames (after the
  // script; without a script, the frames to play before the window closes by itself), the frame
  // time of a script's frames, the log, the stores, the ads' settings, the network.
  RunOptions run;
  bool summary = false;    // --summary: where the game stands at the end, as run --story tells
  std::string screenshot;  // --screenshot FILE: the last frame as PNG
  std::string uiRects;     // --ui-rects FILE: every clickable element's rectangle, as JSON
  bool stats = false;      // --stats: frame times, draw calls and memory, printed at the end
  bool hideUi = false;     // --hide-ui: the world without the UI, for pictures of it
  std::string record;      // --record FILE: the session as a scenario script
  bool unpaced = false;    // --unpaced (tests only): frames as fast as they are drawn
  bool watch = false;      // --watch: the scene reloaded when its file or a prefab changes
  int width = 1280;        // --size WxH: the window's size at the start
  int height = 720;
};

// "1280x720": the width and height, each 1 to 16384; nullopt for anything else.
std::optional<std::pair<int, int>> parseWindowSize(std::string_view text);

// Exit status as run's: 0 done, 1 an expectation of the script failed, 2 a scene or script is
// wrong (nothing ran), there is no window to play in, or a file asked for cannot be written.
int playCommand(const PlayOptions& options, const Registry& registry, std::ostream& err);

}  // namespace rodovia
