// `rodovia play` in a build without the window player (RODOVIA_WINDOW=OFF, as the thread
// sanitizer's build is made): the command is there and says why it cannot play.

#include <ostream>

#include "app/PlayCommand.h"
#include "app/Session.h"

namespace rodovia {

int playCommand(const PlayOptions& /*options*/, const Registry& /*registry*/, std::ostream& err) {
  reporting(err) << "rodovia play: this build has no window player (it was configured with "
                    "RODOVIA_WINDOW=OFF); use run, or a build of the dev or release preset\n";
  return 2;
}

}  // namespace rodovia
