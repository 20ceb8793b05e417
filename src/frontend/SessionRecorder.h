#pragma once
// A play session written down as it is played (`play --record FILE`): the values stored when it
// began, the first scene, every frame with the frame time and the controls it ran with, every
// click, change of a field's text and answer of the file picker as it reached the game, every
// event the ad network delivered, and the graphics quality level the window started at and
// stepped down to. The script is written into its file as the session goes (RecordingFile), each
// frame's lines once the frame has run; at the end it closes with the expectations of where the
// game stands, so that `run --script FILE` plays the session back headless and checks that it
// ends the same way. A session that ends without its end (killed) plays back up to where it was.

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frontend/FrameTask.h"
#include "frontend/RecordingFile.h"
#include "scenario/ScenarioRecording.h"
#include "ui/UiLayer.h"

namespace rodovia::frontend {

class SessionRecorder final : public FrameTask {
 public:
  // Writes the script's header into `file` at once: a file that takes nothing says so before
  // anything is played. `arguments` are the options of the session that a playback needs too.
  SessionRecorder(std::unique_ptr<RecordingFile> file, const std::string& arguments);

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

  // Writes the rest of the session and closes it with the expectations of where it stands now.
  // What went wrong writing the file, at any time in the session; empty when all of it was
  // written.
  std::string finish(Runtime& runtime);
  // The first problem writing the file so far (empty while there is none).
  const std::string& problem() const { return file_->problem(); }

 private:
  // Writes the lines made final since the last write, and the frames since then after them.
  void write();

  std::unique_ptr<RecordingFile> file_;
  std::size_t written_ = 0;  // the recording's lines in the file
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
