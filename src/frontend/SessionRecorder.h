#pragma once
// A play session written down as it is played (`play --record FILE`): the values stored when it
// began, the first scene, every frame with the frame time and the controls it ran with, every
// click, change of a field's text and answer of the file picker as it reached the game, every
// event the ad network delivered, and the graphics quality level the window started at and
// stepped down to. At the end, the script closes with the expectations of
// where the game stands, so that `run --script FILE` plays the session back headless and checks
// that it ends the same way.

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frontend/FrameTask.h"
#include "scenario/ScenarioRecording.h"
#include "ui/UiLayer.h"

namespace rodovia::frontend {

class SessionRecorder final : public FrameTask {
 public:
  // Records the frame that has just run.
  void step(Runtime& runtime) override;

  // What the UI, the file picker's dialog and the ad network tell the recording. Each holds the
  // recording weakly: told after the recorder has gone, it writes nothing.
  ui::UiWatch uiWatch();
  std::function<void(const std::optional<std::vector<std::string>>& paths)> pickerWatch();
  // The window chose a graphics quality level by itself.
  std::function<void(int level)> qualityWatch();
  // Called on the ad network's thread: the events wait in an inbox for the end of the frame.
  std::function<void(AdFormat format, const ScriptedAdEvent& event)> adsWatch();

  // The player turned the walking camera, before the frame about to run.
  void look(float right, float up) { recording_->look(right, up); }

  // The script of the session so far, closed by the expectations of where it stands now.
  std::string script(Runtime& runtime) const;

 private:
  std::shared_ptr<ScenarioRecording> recording_ = std::make_shared<ScenarioRecording>();
  bool loaded_ = false;
  // The ad network's events since the last frame, from its thread.
  struct AdsInbox {
    std::mutex mutex;
    std::vector<std::pair<AdFormat, ScriptedAdEvent>> events;
  };
  std::shared_ptr<AdsInbox> adsInbox_ = std::make_shared<AdsInbox>();
};

}  // namespace rodovia::frontend
