#include <ostream>

#include "app/Commands.h"
#include "engine/GameLog.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"

namespace rodovia {

int runCommand(const RunOptions& options, const Registry& registry, std::ostream& out,
               std::ostream& err) {
  (void)out;
  if (options.scene.empty()) {
    err << "rodovia run: give --scene NAME\n";
    return 2;
  }
  GameLog log(/*toStdout=*/true);
  Runtime runtime(registry, log, SceneCatalogue(options.scenes));
  if (options.dt) runtime.setFrameTime(*options.dt);
  if (auto error = runtime.loadSceneNow(options.scene)) {
    err << *error << "\n";
    return 2;
  }
  for (std::int64_t i = 0; i < options.frames.value_or(1); ++i) runtime.frame();
  return 0;
}

}  // namespace rodovia
