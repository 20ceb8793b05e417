// `rodovia play` in a browser page: the same play as the desktop's, but the page's animation
// frames drive it, one frame of the game each, since a page that is kept waiting shows nothing
// and takes no input. main() does not return while the game plays; when the play ends, its exit
// status ends the program and reaches the page (Module.onExit).

#include <emscripten.h>

#include <iostream>
#include <memory>
#include <ostream>

#include "app/PlayCommand.h"
#include "app/PlayRun.h"
#include "app/Session.h"

namespace rodovia {
namespace {

// The page counts the frames shown (src/page/page.js); Node.js has no page to tell.
void tellThePage() {
  // clang-format off
  EM_ASM({
    if (Module["onGameFrame"]) Module["onGameFrame"]();
  });
  // clang-format on
}

void playFrame(void* arg) {
  auto* run = static_cast<PlayRun*>(arg);
  int status = 0;
  try {
    if (run->frame()) return tellThePage();
    status = run->finish();
  } catch (const std::exception& e) {
    reporting(std::cerr) << "rodovia play: " << e.what() << "\n";
    status = 2;
  }
  {
    const std::unique_ptr<PlayRun> ended(run);  // the window closed and the stores flushed
  }
  emscripten_cancel_main_loop();
  emscripten_force_exit(status);
}

}  // namespace

int playCommand(const PlayOptions& options, const Registry& registry, std::ostream& err) {
  std::unique_ptr<PlayRun> run;
  try {
    auto opened = PlayRun::open(options, registry, err, FramePacing::Caller);
    if (const int* status = std::get_if<int>(&opened)) return *status;
    run = std::get<std::unique_ptr<PlayRun>>(std::move(opened));
  } catch (const std::exception& e) {
    reporting(err) << "rodovia play: " << e.what() << "\n";
    return 2;
  }
  // The play belongs to the page's frames from here on; the last of them ends it (playFrame).
  // main()'s frame stays as it is (the call does not return), so what the play refers to in it
  // (the registry) lives on.
  emscripten_set_main_loop_arg(playFrame, run.release(), 0, false);
  // At the display's pace, or as fast as frames are drawn with --unpaced.
  if (options.unpaced) emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
  emscripten_exit_with_live_runtime();
}

}  // namespace rodovia
