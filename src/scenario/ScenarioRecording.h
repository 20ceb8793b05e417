#pragma once
// A play session written down as a scenario script that `run` plays back: what the player did
// (scene loads, clicks, typing, the file picker's answers, the ad network's deliveries) in the
// order it happened, with the frames between, and the driving and walking input held over those
// frames as `drive` and `walk` steps. Frames of the same input and the same frame time are
// merged into one step; a `dt` line is written wherever the frame time changed. The front end
// adds the expectations that close the script.

#include <cstdint>
#include <string>
#include <vector>

#include "control/AdNetworkControl.h"
#include "engine/Simulation.h"

namespace rodovia {

class Runtime;

class ScenarioRecording {
 public:
  // What moved the world in one frame: the frame time, the controls held, and whether a car
  // was being driven (its controls count) or the character walked (the walking input counts).
  struct FrameInput {
    float dt = 0.0f;
    Controls controls;
    bool driving = false;
  };

  // A value the preference store held when the session began.
  void pref(const std::string& key, float value);
  void load(const std::string& scene);
  // The window set the graphics quality level (at the start, or stepping down from it).
  void quality(int level);
  void click(const std::string& path);
  void type(const std::string& path, const std::string& text);
  void pick(const std::vector<std::string>& paths);
  void cancel();
  // The ad network delivered an event: the words after `ads` ("rewarded loaded").
  void ads(const std::string& event);
  // The same for the event itself; one that no `ads` line can deliver is written as a comment
  // saying so, where it happened.
  void ads(AdFormat format, const ScriptedAdEvent& event);
  // The player turned the walking camera (degrees right and up).
  void look(float right, float up);
  // Downloads and decodes under way were waited for here when the session was recorded.
  void settle();
  // One frame ran with this input.
  void frame(const FrameInput& input);
  // The frame that has just run in `runtime`: its frame time, the controls held, and whether a
  // car was driven. A frame in which work that routines waited for (a download, a copy) was
  // done and they resumed is written as `settle`, so that a playback waits for that work there
  // however long it takes, and runs the frames that resume them.
  void frame(Runtime& runtime);

  // The script so far, closed by `expectations` (whole lines, without the newline).
  std::string script(const std::vector<std::string>& expectations) const;
  // How many frames were recorded.
  std::int64_t frames() const { return frames_; }

  // For a recording written as it goes: the lines so far, each final once the frame after it
  // has been recorded (typing within a frame replaces its own line), and the text of the frames
  // since the last line, which more frames of the same input will lengthen.
  std::size_t lineCount() const { return lines_.size(); }
  std::string linesFrom(std::size_t first) const;
  std::string runText() const;

 private:
  struct Run {
    FrameInput input;
    std::int64_t count = 0;
  };
  void endRun();
  void line(std::string text);

  std::vector<std::string> lines_;
  Run run_;          // the frames of the same input since the last line
  float dt_ = 0.0f;  // the frame time the lines written so far leave set; 0 before any
  std::int64_t frames_ = 0;
  std::uint64_t workResumes_ = 0;  // the runtime's count after the last frame recorded
};

// A text as a script quotes it, line breaks and other control characters escaped (ScriptLine.h):
// the reader reads back exactly this text.
std::string quotedScriptText(const std::string& text);

}  // namespace rodovia
