// `rodovia run`: one scene headless for some frames, or a scenario script played against it.
// Everything that can be wrong with the input (the script, a scene it loads, the first scene) is
// found before the first scene loads, so a run with status 2 ran nothing (app/Session.h).

#include <ostream>

#include "app/Commands.h"
#include "app/Session.h"

namespace rodovia {
namespace {

int play(const RunOptions& options, const Registry& registry, std::ostream& err) {
  auto opened = Session::open(options, registry, err, {});
  if (const int* status = std::get_if<int>(&opened)) return *status;
  Session& session = *std::get<std::unique_ptr<Session>>(opened);
  session.playScript();
  // Without a script, one frame unless told otherwise: the scene's first frame runs.
  const std::int64_t frames = options.frames.value_or(session.hasScript() ? 0 : 1);
  for (std::int64_t i = 0; i < frames; ++i) session.runtime().frame();
  return session.finish(options.story);
}

}  // namespace

int runCommand(const RunOptions& options, const Registry& registry, std::ostream& out,
               std::ostream& err) {
  (void)out;  // the game's log writes to standard output itself
  // Game code runs contained; this is the last word for a fault of the runner itself, which
  // must end the run with a message rather than a crash.
  try {
    return play(options, registry, err);
  } catch (const std::exception& e) {
    reporting(err) << "rodovia run: " << e.what() << "\n";
    return 2;
  }
}

}  // namespace rodovia
