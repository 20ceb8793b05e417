#include "frontend/SessionRecorder.h"

#include "engine/Runtime.h"
#include "scenario/GameFacts.h"
#include "scenario/RecordedExpectations.h"

namespace rodovia::frontend {
namespace {

// A callback that records into the recording while it lives.
template <class... Args, class Record>
std::function<void(Args...)> into(const std::shared_ptr<ScenarioRecording>& recording,
                                  Record record) {
  return [weak = std::weak_ptr(recording), record](Args... args) {
    if (const auto r = weak.lock()) record(*r, args...);
  };
}

}  // namespace

SessionRecorder::SessionRecorder(std::unique_ptr<RecordingFile> file, const std::string& arguments)
    : file_(std::move(file)) {
  // The header is what a scenario test's header says: kept under tests/scenarios, it is a test.
  std::string header =
      "# A play session recorded in the window with rodovia play --record. Played back with\n"
      "# rodovia run --script FILE, it must end where the session did.\n"
      "# exit: 0\n";
  if (!arguments.empty()) header += "# args: " + arguments + "\n";
  file_->append(header);
}

void SessionRecorder::write() {
  file_->append(recording_->linesFrom(written_));
  written_ = recording_->lineCount();
  file_->setTail(recording_->runText());
}

void SessionRecorder::step(Runtime& runtime) {
  if (!loaded_) {
    // What the game found stored, which a playback finds too when the scene first reads it;
    // then the scene the first frame ran in (later scenes follow from what the player does).
    for (const StoredValue& v : storedAdValues(runtime.prefs()))
      if (v.value) recording_->pref(v.key, *v.value);
    recording_->quality(runtime.qualityLevel());
    recording_->load(runtime.sceneName());
    loaded_ = true;
  }
  recording_->frame(runtime);
  // Told during that frame, delivered after it when played back.
  std::vector<std::pair<AdFormat, ScriptedAdEvent>> events;
  {
    std::lock_guard lock(adsInbox_->mutex);
    events.swap(adsInbox_->events);
  }
  for (const auto& [format, event] : events) recording_->ads(format, event);
  write();
}

ui::UiWatch SessionRecorder::uiWatch() {
  ui::UiWatch watch;
  watch.clicked = into<const std::string&>(
      recording_, [](ScenarioRecording& r, const std::string& path) { r.click(path); });
  watch.typed = into<const std::string&, const std::string&>(
      recording_, [](ScenarioRecording& r, const std::string& path, const std::string& text) {
        r.type(path, text);
      });
  return watch;
}

std::function<void(const std::optional<std::vector<std::string>>&)> SessionRecorder::pickerWatch() {
  return into<const std::optional<std::vector<std::string>>&>(
      recording_, [](ScenarioRecording& r, const std::optional<std::vector<std::string>>& paths) {
        if (paths)
          r.pick(*paths);
        else
          r.cancel();
      });
}

std::function<void(int)> SessionRecorder::qualityWatch() {
  return into<int>(recording_, [](ScenarioRecording& r, int level) { r.quality(level); });
}

std::function<void(AdFormat, const ScriptedAdEvent&)> SessionRecorder::adsWatch() {
  return [inbox = std::weak_ptr(adsInbox_)](AdFormat format, const ScriptedAdEvent& event) {
    if (const auto in = inbox.lock()) {
      std::lock_guard lock(in->mutex);
      in->events.emplace_back(format, event);
    }
  };
}

std::string SessionRecorder::finish(Runtime& runtime) {
  std::string rest = recording_->linesFrom(written_) + recording_->runText();
  written_ = recording_->lineCount();
  for (const std::string& e : recordedExpectations(runtime)) rest += e + "\n";
  file_->append(rest);
  return file_->problem();
}

}  // namespace rodovia::frontend
