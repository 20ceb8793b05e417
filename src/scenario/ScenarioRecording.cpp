#include "scenario/ScenarioRecording.h"

#include <algorithm>
#include <cmath>

#include "engine/Runtime.h"
#include "host/FloatText.h"
#include "host/VehicleController.h"
#include "scenario/ScenarioScript.h"
#include "scenario/ScenarioSteps.h"
#include "scenario/ScriptLine.h"

namespace rodovia {
namespace {

// Compares only the controls that count in the given mode. While driving, a change of the walking
// input does not split the run, and on foot the pedals and steering are ignored.
bool sameInput(const ScenarioRecording::FrameInput& a, const ScenarioRecording::FrameInput& b) {
  if (a.dt != b.dt || a.driving != b.driving) return false;
  if (a.driving)
    return a.controls.throttle == b.controls.throttle && a.controls.steer == b.controls.steer &&
           a.controls.brake == b.controls.brake;
  return a.controls.walk == b.controls.walk;
}

// The length of `count` frames of `dt`, in the fewest digits from which the runner, which divides
// it by the frame time and rounds, comes back to `count`.
std::string duration(std::int64_t count, float dt) {
  const double exact = static_cast<double>(count) * static_cast<double>(dt);
  for (int digits = 1;; ++digits) {
    const std::string text = floatText(static_cast<float>(exact), digits);
    const float read = readFloat(text).value_or(0.0f);
    const double frames = std::round(static_cast<double>(read) / static_cast<double>(dt));
    if (frames == static_cast<double>(count) || digits >= 9) return text;
  }
}

}  // namespace

std::string quotedScriptText(const std::string& text) {
  return shown(Word{text, true});
}

void ScenarioRecording::line(std::string text) {
  endRun();
  lines_.push_back(std::move(text));
}

void ScenarioRecording::pref(const std::string& key, float value) {
  line("pref " + key + " " + floatText(value));
}

void ScenarioRecording::load(const std::string& scene) {
  line("load " + pathText(scene));
}

void ScenarioRecording::quality(int level) {
  line("quality " + std::to_string(level));
}

void ScenarioRecording::click(const std::string& path) {
  line("click " + pathText(path));
}

void ScenarioRecording::type(const std::string& path, const std::string& text) {
  // The trailing space ends the path, so typing into `Name` does not replace a line for `Name2`.
  const std::string field = "type " + pathText(path) + " ";
  // Keys typed within one frame: the field's last text stands for them all.
  if (run_.count == 0 && !lines_.empty() && lines_.back().starts_with(field)) lines_.pop_back();
  line(field + quotedScriptText(text));
}

void ScenarioRecording::pick(const std::vector<std::string>& paths) {
  std::string text = "pick";
  for (const std::string& p : paths) text += " " + quotedScriptText(p);
  line(std::move(text));
}

void ScenarioRecording::cancel() {
  line("cancel");
}

void ScenarioRecording::ads(const std::string& event) {
  line("ads " + event);
}

void ScenarioRecording::ads(AdFormat format, const ScriptedAdEvent& event) {
  if (const auto words = adsEventWords(format, event)) return ads(*words);
  line("# the ad network delivered an event that no ads line can: playback may differ here");
}

void ScenarioRecording::look(float right, float up) {
  line("look " + floatText(right) + " " + floatText(up));
}

void ScenarioRecording::settle() {
  line("settle");
}

void ScenarioRecording::frame(const FrameInput& input) {
  ++frames_;
  if (run_.count > 0 && !sameInput(run_.input, input)) endRun();
  // The first frame's input stands for the whole run; later frames only raise the count.
  if (run_.count == 0) run_.input = input;
  ++run_.count;
}

void ScenarioRecording::frame(Runtime& runtime) {
  FrameInput input;
  input.dt = runtime.frameTime();
  input.controls = runtime.controls();
  input.driving = runtime.scene().findFirstActive(VehicleController::typeName) != nullptr;
  const std::uint64_t resumes = runtime.scene().routines().workResumes();
  // An unchanged count means no routine resumed from such work in this frame, so it is an ordinary
  // one.
  if (resumes == workResumes_) return frame(input);
  workResumes_ = resumes;
  ++frames_;
  // Must come before the frame time is compared, because it may write a `dt` line itself. With
  // 0.02 set, a pending run at 0.03 and this frame at 0.02, comparing first would see no change
  // and leave `settle` playing at 0.03.
  endRun();
  if (input.dt != dt_) {
    lines_.push_back("dt " + floatText(input.dt));
    dt_ = input.dt;
  }
  lines_.push_back("settle");
}

void ScenarioRecording::endRun() {
  if (run_.count == 0) return;
  const FrameInput& in = run_.input;
  if (in.dt != dt_) {
    lines_.push_back("dt " + floatText(in.dt));
    dt_ = in.dt;
  }
  const Controls& c = in.controls;
  // A run longer than one step may take (a player who left the game standing for hours) is
  // written as several.
  for (std::int64_t left = run_.count; left > 0; left -= kMaxFramesPerStep) {
    const std::int64_t count = std::min(left, kMaxFramesPerStep);
    if (in.driving && (c.throttle != 0.0f || c.steer != 0.0f || c.brake)) {
      lines_.push_back("drive " + floatText(c.throttle) + " " + floatText(c.steer) + " " +
                       duration(count, in.dt) + (c.brake ? " brake" : ""));
    } else if (!in.driving && c.walk != glm::vec2(0.0f)) {
      lines_.push_back("walk " + floatText(c.walk.x) + " " + floatText(c.walk.y) + " " +
                       duration(count, in.dt));
    } else {
      lines_.push_back("frame " + std::to_string(count));
    }
  }
  run_ = {};
}

std::string ScenarioRecording::linesFrom(std::size_t first) const {
  std::string text;
  for (std::size_t i = first; i < lines_.size(); ++i) text += lines_[i] + "\n";
  return text;
}

std::string ScenarioRecording::runText() const {
  ScenarioRecording ended;
  ended.run_ = run_;
  ended.dt_ = dt_;
  ended.endRun();
  return ended.linesFrom(0);
}

std::string ScenarioRecording::script(const std::vector<std::string>& expectations) const {
  // The pending run is closed in the copy only. Asking for the script in mid-session therefore
  // does not split a run that later frames continue.
  ScenarioRecording whole = *this;
  whole.endRun();
  std::string text;
  for (const std::string& l : whole.lines_) text += l + "\n";
  for (const std::string& e : expectations) text += e + "\n";
  return text;
}

}  // namespace rodovia
