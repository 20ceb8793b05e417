#pragma once
// The desktop player's loop: the window shows the runtime's world, and the runtime's frames are
// paced to the game's target frame rate. Every frame of the runtime ends in the player's
// present step (the runtime's presenter): the world and the UI are drawn, the buffers swapped,
// the wait for the next frame's turn taken, and the window's events read: Escape, the close
// button and SIGTERM ask the runtime to stop. In free play the player also measures each frame
// (at most 0.1 s) for the game and hands the keys, mouse and touches to the UI and the
// controls; while a script plays, the script's fixed frame time and its own actions rule, so
// the run is the same as a headless one, only paced and drawn.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

namespace rodovia {
class Runtime;
}

namespace rodovia::desktop {

class FrameStats;
class PlayerPart;
class SessionRecorder;

struct PlayerOptions {
  int width = 1280;  // the window's size at the start; it can be resized
  int height = 720;
  bool scripted = false;   // a script plays: fixed frame time, the window's input left out
  bool paced = true;       // wait for each frame's turn (tests may run unpaced)
  std::string screenshot;  // --screenshot: the last frame as PNG
  std::string uiRects;     // --ui-rects: the clickable elements' rectangles as JSON
  bool stats = false;      // --stats: frame times, draw calls and memory at the end
  bool hideUi = false;     // --hide-ui: the world alone, for pictures of it (clicks still work)
  // --record: the session written down as a script at the end. Frame times are then whole
  // periods of the target frame rate, so that the script plays the session back exactly.
  std::string record;
};

class Player {
 public:
  // Opens the window and becomes the runtime's presenter. Throws WindowError or ShaderError
  // when there is no window to play in.
  Player(Runtime& runtime, PlayerOptions options);
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  // A part of the window (an ad's screen, a dialog, an overlay), drawn over the game in the order
  // added and offered the window's events last added first.
  void add(std::unique_ptr<PlayerPart> part);
  // The recording of the session, with --record (for the parts that tell it what they do).
  SessionRecorder* recorder();
  // The frames measured so far, for a part that shows them; it lives as long as the player.
  const FrameStats& stats() const;

  // Free play: frames until the window is closed, or until `frames` more have run.
  void play(std::optional<std::int64_t> frames);
  // Once the last frame has run: the screenshot (the world as it stands, drawn once more), the
  // rectangles, and the stats on `out`. Reports each file that cannot be written on `err`;
  // false when any could not.
  bool finish(std::ostream& out, std::ostream& err);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace rodovia::desktop
