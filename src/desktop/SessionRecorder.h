#pragma once
// A play session written down as it is played (`play --record FILE`): the first scene, every
// frame with the frame time and the controls it ran with, and every click and change of a
// field's text as it reached the game. At the end, the script closes with the expectations
// of where the game stands, so that `run --script FILE` plays the session back headless and
// checks that it ends the same way.

#include <filesystem>
#include <string>

#include "desktop/PlayerPart.h"
#include "desktop/UiLayer.h"
#include "scenario/ScenarioRecording.h"

namespace rodovia::desktop {

class SessionRecorder final : public PlayerPart {
 public:
  // Records the frame that has just run.
  void step(Runtime& runtime) override;
  // What the UI tells the recording; valid while the recorder lives.
  UiWatch uiWatch();

  // The script of the session so far, closed by the expectations of where it stands now.
  std::string script(Runtime& runtime) const;
  ScenarioRecording& recording() { return recording_; }

 private:
  ScenarioRecording recording_;
  bool loaded_ = false;
};

}  // namespace rodovia::desktop
