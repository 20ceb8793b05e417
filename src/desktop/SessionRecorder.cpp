#include "desktop/SessionRecorder.h"

#include "engine/Runtime.h"
#include "host/VehicleController.h"
#include "scenario/RecordedExpectations.h"

namespace rodovia::desktop {

void SessionRecorder::step(Runtime& runtime) {
  if (!loaded_) {
    // The scene the first frame ran in; later scenes follow from what the player does.
    recording_.load(runtime.sceneName());
    loaded_ = true;
  }
  ScenarioRecording::FrameInput input;
  input.dt = runtime.frameTime();
  input.controls = runtime.controls();
  input.driving = runtime.scene().findFirstActive(VehicleController::typeName) != nullptr;
  recording_.frame(input);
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
  return recording_.script(recordedExpectations(runtime));
}

}  // namespace rodovia::desktop
