// A recorded play session: the input chooses the recorder's calls (scene loads, clicks, typing,
// picks, ad events, turns of the camera, settles and runs of frames of any input) and the words
// they carry, bytes of any kind. What must hold: the script the recording writes reads back with
// the script reader without an error, and every action line in it reads back as the words given.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz/FuzzWorld.h"
#include "scenario/ScenarioRecording.h"
#include "scenario/ScenarioScript.h"
#include "scenario/ScriptLine.h"

namespace {

using rodovia::ScenarioRecording;

// The input read from its front.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ >= size_; }
  std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::string text() {
    const std::size_t n = std::min<std::size_t>(byte() % 24, size_ - std::min(at_, size_));
    std::string out(reinterpret_cast<const char*>(data_ + at_), n);
    at_ += n;
    return out;
  }
  float number() {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits = bits << 8 | byte();
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

struct Action {
  std::string name;
  std::vector<std::string> words;
};

[[noreturn]] void broken(const std::string& what, const std::string& script) {
  std::fprintf(stderr, "record_fuzz: %s\n--- script ---\n%s\n", what.c_str(), script.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace rodovia;
  Bytes in(data, size);
  ScenarioRecording r;
  std::vector<Action> want;  // the lines other than frames, dt, settle, ads and comments
  bool typedThisFrame = false;
  for (int calls = 0; calls < 64 && !in.empty(); ++calls) {
    const int op = in.byte() % 8;
    // A call that records nothing leaves the typing of this frame open.
    const bool wasTyping = std::exchange(typedThisFrame, false);
    switch (op) {
      case 0: {
        const std::string scene = in.text();
        if (scene.empty()) {  // a load names a scene
          typedThisFrame = wasTyping;
          break;
        }
        r.load(scene);
        want.push_back({"load", {scene}});
        break;
      }
      case 1: {
        const std::string path = in.text();
        if (path.empty()) {
          typedThisFrame = wasTyping;
          break;
        }
        r.click(path);
        want.push_back({"click", {path}});
        break;
      }
      case 2: {
        std::vector<std::string> paths;
        for (int n = 1 + in.byte() % 3; n > 0; --n) paths.push_back(in.text());
        r.pick(paths);
        want.push_back({"pick", paths});
        break;
      }
      case 3: {
        const std::string path = in.text();
        const std::string text = in.text();
        if (path.empty()) {
          typedThisFrame = wasTyping;
          break;
        }
        // Keys typed into one field within one frame: its last text stands for them all.
        if (wasTyping && !want.empty() && want.back().name == "type" &&
            want.back().words[0] == path)
          want.pop_back();
        r.type(path, text);
        want.push_back({"type", {path, text}});
        typedThisFrame = true;
        break;
      }
      case 4: {
        ScriptedAdEvent event;
        event.kind = static_cast<ScriptedAdEvent::Kind>(in.byte() % 5);
        if (in.byte() % 2) event.message = in.text();
        event.rewardType = in.text();
        event.rewardAmount = static_cast<double>(in.number()) * 1e30;
        r.ads(static_cast<AdFormat>(in.byte() % 3), event);
        break;
      }
      case 5: {
        const float right = std::fmod(in.number(), 3600.0f);
        const float up = std::fmod(in.number(), 3600.0f);
        if (!std::isfinite(right) || !std::isfinite(up)) {
          typedThisFrame = wasTyping;
          break;
        }
        r.look(right, up);
        want.push_back({"look", {}});
        break;
      }
      case 6:
        r.settle();
        break;
      default: {
        ScenarioRecording::FrameInput input;
        input.dt = (in.byte() % 8 + 1) / 60.0f;
        input.driving = in.byte() % 2;
        input.controls.throttle = (in.byte() % 3) - 1.0f;
        input.controls.steer = (in.byte() % 3) - 1.0f;
        input.controls.brake = in.byte() % 2;
        input.controls.walk = {(in.byte() % 3) - 1.0f, (in.byte() % 3) - 1.0f};
        for (int n = 1 + in.byte() % 16; n > 0; --n) r.frame(input);
        break;
      }
    }
  }
  const std::string script = r.script({});
  const ParsedScript parsed = parseScript(script, "recorded.scn", fuzz::gameRegistry());
  if (!parsed.errors.empty()) broken(parsed.errors[0].text(), script);

  std::vector<Action> read;
  for (const Step& step : parsed.script.steps) {
    const std::string_view text = step.text;
    const std::size_t space = text.find(' ');
    Action action{std::string(text.substr(0, space)), {}};
    if (action.name == "frame" || action.name == "dt" || action.name == "settle" ||
        action.name == "drive" || action.name == "walk" || action.name == "ads")
      continue;
    if (action.name != "look")
      for (const Word& w : splitWords(space == std::string_view::npos ? "" : text.substr(space)))
        action.words.push_back(w.text);
    read.push_back(action);
  }
  if (read.size() != want.size()) {
    std::string names;
    for (const Action& a : want) names += " " + a.name;
    broken(std::to_string(want.size()) + " actions recorded (" + names + " ), " +
               std::to_string(read.size()) + " read back",
           script);
  }
  for (std::size_t i = 0; i < want.size(); ++i)
    if (read[i].name != want[i].name || read[i].words != want[i].words)
      broken("action " + std::to_string(i + 1) + " (" + want[i].name + ") read back changed",
             script);
  return 0;
}
