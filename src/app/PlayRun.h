#pragma once
// One play of the game in a window, a frame at a time: the session, the window, the frame loop
// and what lies over the game (the reload's problems, the file picker's dialog, the ads, the
// statistics), the sound and the quality's step-down. Whoever owns it calls frame() until it is
// false (the desktop in a loop of its own; a browser page once per animation frame, since a
// page may not be kept waiting) and then finish() for the exit status.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <variant>

#include "app/PlayCommand.h"

namespace rodovia {

class Registry;

// Who waits for each frame's turn: the frame loop itself, or the caller (a browser's animation
// frames, which come at the display's pace).
enum class FramePacing { Own, Caller };

class PlayRun {
 public:
  // The play, or the exit status 2 with the problem reported on `err` (a wrong scene or script,
  // no window to play in). `registry` outlives the play.
  static std::variant<std::unique_ptr<PlayRun>, int> open(const PlayOptions& options,
                                                          const Registry& registry,
                                                          std::ostream& err, FramePacing pacing);
  ~PlayRun();
  PlayRun(const PlayRun&) = delete;
  PlayRun& operator=(const PlayRun&) = delete;

  // One frame: the script's next while it plays, then free play's (until the window is closed,
  // or --frames more have run; after a script only the frames asked for). False, with no frame
  // run, once the play has ended.
  bool frame();
  // Once frame() is false: the files asked for written, the summary told, the window closed.
  // The exit status, as playCommand's.
  int finish();

  struct Parts;
  explicit PlayRun(std::unique_ptr<Parts> parts);

 private:
  std::unique_ptr<Parts> parts_;
};

}  // namespace rodovia
