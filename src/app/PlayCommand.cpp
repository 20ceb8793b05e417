// `rodovia play` on the desktop: the game in a window (SDL2, OpenGL, Dear ImGui) on the same
// set-up as `run`, its frames run here, each paced by the frame loop.

#include "app/PlayCommand.h"

#include <ostream>

#include "app/PlayRun.h"
#include "app/Session.h"

namespace rodovia {

int playCommand(const PlayOptions& options, const Registry& registry, std::ostream& err) {
  try {
    auto opened = PlayRun::open(options, registry, err, FramePacing::Own);
    if (const int* status = std::get_if<int>(&opened)) return *status;
    PlayRun& run = *std::get<std::unique_ptr<PlayRun>>(opened);
    while (run.frame()) {
    }
    return run.finish();
  } catch (const std::exception& e) {
    reporting(err) << "rodovia play: " << e.what() << "\n";
    return 2;
  }
}

}  // namespace rodovia
