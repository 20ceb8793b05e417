#pragma once
// The front end's frame loop, shared by the desktop window and the browser: the surface shows
// the runtime's world, and the runtime's frames are paced to the game's target frame rate.
// Every frame of the runtime ends in the loop's present step (the runtime's presenter): the
// world and the UI are drawn, the frame shown, the wait for the next frame's turn taken, and the
// player's input read: Escape (outside a field: in one, it leaves the field), the close button
// and SIGTERM ask the runtime to stop. In free play the loop also measures each frame (at most
// 0.1 s) for the game and hands the keys, mouse and touches to the overlays, the UI and the
// controls; while a script plays, the script's fixed frame time and its own actions rule, so the
// run is the same as a headless one, only paced and drawn.

#include <iosfwd>
#include <memory>
#include <string>

namespace rodovia {
class Runtime;
}

namespace rodovia::render {
class WorldRenderer;
}
namespace rodovia::ui {
class Overlay;
class UiPictures;
class UiRenderer;
}  // namespace rodovia::ui

namespace rodovia::frontend {

class FrameStats;
class FrameTask;
class RecordingFile;
class SessionRecorder;
class Surface;

struct FrameLoopOptions {
  bool scripted = false;   // a script plays: fixed frame time, the player's input left out
  bool paced = true;       // wait for each frame's turn (tests may run unpaced)
  std::string screenshot;  // --screenshot: the last frame as PNG
  std::string uiRects;     // --ui-rects: the clickable elements' rectangles as JSON
  bool stats = false;      // --stats: frame times, draw calls and memory at the end
  bool hideUi = false;     // --hide-ui: the world alone, for pictures of it (clicks still work)
  // --record: the session written down as a script into this file as it goes. Frame times are
  // then whole periods of the target frame rate, so that the script plays the session back
  // exactly. `recordArguments` are the options a playback needs too, for the script's header.
  std::unique_ptr<RecordingFile> record;
  std::string recordArguments;
};

class FrameLoop {
 public:
  // Draws the world with `world` and the UI with `ui` on `surface`, which outlives the loop (the
  // renderers draw with its graphics context), and becomes the runtime's presenter.
  FrameLoop(Runtime& runtime, Surface& surface, std::unique_ptr<render::WorldRenderer> world,
            std::unique_ptr<ui::UiRenderer> ui, FrameLoopOptions options);
  ~FrameLoop();
  FrameLoop(const FrameLoop&) = delete;
  FrameLoop& operator=(const FrameLoop&) = delete;

  // An overlay (an ad's screen, a dialog, the statistics), drawn over the game in the order
  // added and offered the input last added first; and work done each frame. Each takes its
  // step each frame, in the order added.
  void add(std::unique_ptr<ui::Overlay> overlay);
  void add(std::unique_ptr<FrameTask> task);
  // The recording of the session, with --record (for what tells it what it does).
  SessionRecorder* recorder();
  // The frames measured so far; it lives as long as the loop.
  const FrameStats& stats() const;
  // The graphics card's copies of the UI's pictures, for an overlay that draws one.
  ui::UiPictures& uiPictures();

  // The caller runs the frames (app/PlayRun): whether the window is still open and the runtime
  // not asked to stop; and the frame clock started again (free play's first frame after a
  // script or a set-up is not taken as a long one).
  bool playing() const;
  void restartClock();
  // Once the last frame has run: the screenshot (the world as it stands, drawn once more), the
  // rectangles, and the stats on `out`. Reports each file that cannot be written on `err`;
  // false when any could not.
  bool finish(std::ostream& out, std::ostream& err);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace rodovia::frontend
