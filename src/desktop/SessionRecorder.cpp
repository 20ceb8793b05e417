#include "desktop/SessionRecorder.h"

#include "engine/Runtime.h"
#include "scenario/GameFacts.h"
#include "scenario/RecordedExpectations.h"

namespace rodovia::desktop {

void SessionRecorder::step(Runtime& runtime) {
  if (!loaded_) {
    // What the game found stored, which a playback finds too when the scene first reads it;
    // then the scene the first frame ran in (later scenes follow from what the player does).
    for (const StoredValue& v : storedAdValues(runtime.prefs()))
      if (v.value) recording_.pref(v.key, *v.value);
    recording_.load(runtime.sceneName());
    loaded_ = true;
  }
  recording_.frame(runtime);
}

UiWatch SessionRecorder::uiWatch() {
  UiWatch watch;
  watch.clicked = [this](const std::string& path) { recording_.click(path); };
  watch.typed = [this](const std::string& path, const std::string& text) {
    recording_.type(path, text);
  };
  return watch;
}

std::string SessionRecorder::script(Runtime& runtime) const {
  // The header is what a scenario test's header says: kept under tests/scenarios, it is a test.
  return "# A play session recorded in the window with rodovia play --record. Played back with\n"
         "# rodovia run --script FILE, it must end where the session did.\n"
         "# exit: 0\n" +
         recording_.script(recordedExpectations(runtime));
}

}  // namespace rodovia::desktop
