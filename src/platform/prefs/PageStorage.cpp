#include "platform/prefs/PageStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace rodovia {

void dataFolderChanged() {
#ifdef __EMSCRIPTEN__
  // Module.onDataChanged is the page's (src/page/page.js); Node.js has none.
  // clang-format off
  MAIN_THREAD_ASYNC_EM_ASM({
    if (Module["onDataChanged"]) Module["onDataChanged"]();
  });
  // clang-format on
#endif
}

}  // namespace rodovia
