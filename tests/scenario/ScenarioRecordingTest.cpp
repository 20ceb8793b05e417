// A play session written down as a script: the player's actions in order, the frames between
// them merged into steps of the same input, and a script that `run` plays back frame for frame
// with the frame times and the controls the session had.

#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/Completion.h"
#include "host/Describe.h"
#include "host/SoundSource.h"
#include "scenario/RecordedExpectations.h"
#include "scenario/ScenarioRecording.h"
#include "scenario/ScenarioRunner.h"
#include "scenario/ScenarioScript.h"
#include "scenario/ScriptLine.h"
#include "support/TestWorld.h"

namespace rodovia::test {
namespace {

using FrameInput = ScenarioRecording::FrameInput;

// As a float this is written 0.016666668 in a script, the digits that the expected texts below
// contain.
constexpr float kStep = 1.0f / 60.0f;

// Default controls with the last member false; `driving` sets it to true even when nothing is
// held.
FrameInput idle(float dt = kStep) {
  return {dt, {}, false};
}
FrameInput driving(float throttle, float steer, bool brake = false, float dt = kStep) {
  Controls c;
  c.throttle = throttle;
  c.steer = steer;
  c.brake = brake;
  return {dt, c, true};
}
FrameInput walking(float x, float z, float dt = kStep) {
  Controls c;
  c.walk = {x, z};
  return {dt, c, false};
}

// Hands over the frames one at a time, so the merging into steps is left to the recording.
void record(ScenarioRecording& r, const FrameInput& input, int count) {
  for (int i = 0; i < count; ++i) r.frame(input);
}

TEST(ScenarioRecording, MergesFramesOfTheSameInputAndKeepsTheActionsBetweenThemInOrder) {
  ScenarioRecording r;
  r.pref("CarroAd3", 1);
  r.quality(2);
  r.load("City");
  record(r, idle(), 3);
  r.quality(1);
  r.click("MainMenu/Controls/Start Car");
  record(r, walking(0, 1), 90);
  record(r, walking(0.6f, 0.8f), 2);
  r.type("PaintShop/Controls/SkinField", "h");  // keys of one frame: the last text stands
  r.type("PaintShop/Controls/SkinField", "http://a/\"b\"\\c\nd");
  record(r, idle(), 1);
  r.type("PaintShop/Controls/SkinField", "http://a/\"b\"\\c\nde");
  r.type("Other", "x");
  record(r, idle(), 1);
  r.ads("rewarded earn Reward 1");
  r.ads("rewarded close");
  record(r, driving(1, 0), 120);
  record(r, driving(0, 0, true), 30);
  record(r, driving(0, 0), 5);  // a car driven with nothing held: plain frames
  record(r, idle(0.05f), 4);    // a slow stretch keeps its own frame time
  record(r, idle(), 2);
  r.pick({"/home/me/song one.mp3"});
  r.cancel();
  r.settle();
  EXPECT_EQ(r.frames(), 3 + 90 + 2 + 1 + 1 + 120 + 30 + 5 + 4 + 2);
  EXPECT_EQ(r.script({"expect scene City"}),
            "pref CarroAd3 1\n"
            "quality 2\n"
            "load City\n"
            "dt 0.016666668\n"
            "frame 3\n"
            "quality 1\n"
            "click \"MainMenu/Controls/Start Car\"\n"
            "walk 0 1 1.5\n"
            "walk 0.6 0.8 0.03\n"
            "type PaintShop/Controls/SkinField \"http://a/\\\"b\\\"\\\\c\\nd\"\n"
            "frame 1\n"
            "type PaintShop/Controls/SkinField \"http://a/\\\"b\\\"\\\\c\\nde\"\n"
            "type Other \"x\"\n"
            "frame 1\n"
            "ads rewarded earn Reward 1\n"
            "ads rewarded close\n"
            "drive 1 0 2\n"
            "drive 0 0 0.5 brake\n"
            "frame 5\n"
            "dt 0.05\n"
            "frame 4\n"
            "dt 0.016666668\n"
            "frame 2\n"
            "pick \"/home/me/song one.mp3\"\n"
            "cancel\n"
            "settle\n"
            "expect scene City\n");
}

// What the replay's frames ran with, taken at the end of each frame.
struct Seen {
  float dt;
  Controls controls;
};

// The same runs fill both the recording and a list with one entry per frame; the script then plays
// in a real world, and a presenter notes what each frame had. The 30001 driving frames at 1/30 s
// last about 1000.03 s, the long case.
TEST(ScenarioRecording, PlaysBackFrameForFrameWithTheSessionsFrameTimesAndControls) {
  // Long runs too, where a drive's seconds are large and a float's rounding could lose a frame.
  std::vector<std::pair<FrameInput, int>> session = {
      {idle(), 2},
      {driving(1, 0), 7},
      {driving(1, 0.35f), 1},
      {driving(0.5f, -1, true), 3},
      {driving(-1, 0, false, 0.1f), 5},
      {idle(1.0f / 30.0f), 6},
      {driving(1, 0.25f, false, 1.0f / 30.0f), 30001},
      {walking(-0.70710677f, 0.70710677f), 11},
      {walking(0, -1, 0.1f), 1},
      {idle(), 1},
  };
  ScenarioRecording r;
  std::vector<Seen> recorded;
  for (const auto& [input, count] : session) {
    record(r, input, count);
    for (int i = 0; i < count; ++i) recorded.push_back({input.dt, input.controls});
  }
  const std::string script = r.script({});

  // The recording holds no `load`, so the scene has to be in place before the script is played. It
  // needs a vehicle for the `drive` lines.
  TestWorld world;
  world.load(R"({"scene": "Test", "objects": [
      {"name": "Car", "components": [{"type": "VehicleController"}]}]})");
  std::vector<Seen> replayed;
  // The presenter runs once at the end of each frame, so `replayed` grows in step with the frames
  // played.
  world.runtime.setPresenter([&] {
    replayed.push_back({world.runtime.frameTime(), world.runtime.controls()});
  });
  const ParsedScript parsed = parseScript(script, "recorded.scn", world.registry);
  // The first error is read only when the assertion fails, so an empty list is not indexed.
  ASSERT_TRUE(parsed.errors.empty()) << parsed.errors[0].text() << "\n" << script;
  std::ostringstream err;
  ScenarioRunner runner(world.runtime, world.log, err);
  runner.play(parsed.script);
  EXPECT_EQ(runner.failures(), 0) << err.str();

  // Must hold before the loop, which uses one index for both lists.
  ASSERT_EQ(replayed.size(), recorded.size()) << script;
  for (std::size_t i = 0; i < recorded.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    // Exact equality is meant: the numbers in the script have to read back as the same floats. A
    // fatal assertion stops at the first frame that differs, where 30038 frames could each report.
    ASSERT_EQ(replayed[i].dt, recorded[i].dt);
    ASSERT_EQ(replayed[i].controls.throttle, recorded[i].controls.throttle);
    ASSERT_EQ(replayed[i].controls.steer, recorded[i].controls.steer);
    ASSERT_EQ(replayed[i].controls.brake, recorded[i].controls.brake);
    ASSERT_EQ(replayed[i].controls.walk, recorded[i].controls.walk);
  }
}

// Waits for a piece of work that the test finishes, as a download's routine waits for it.
class Waiter : public Component {
 public:
  static constexpr const char* typeName = "Waiter";
  static void describe(Describer<Waiter>&) {}

  // The test finishes this object while the routine is suspended on it.
  std::shared_ptr<Completion> work = std::make_shared<Completion>();
  void Wait() { startRoutine("Wait", waitForWork()); }

 private:
  Routine waitForWork() { co_await *work; }
};

// The two frames before the wait and the three during it merge into `frame 5`. The frame that
// resumes the routine becomes `settle`, which still counts as one frame, so the total is 5 + 1 + 2
// = 8.
TEST(ScenarioRecording, TheFrameInWhichAwaitedWorkWasDoneIsASettleThatWaitsForIt) {
  TestWorld world;
  world.registry.add<Waiter>();
  world.load(R"({"scene": "Test", "objects": [
      {"name": "Shop", "components": [{"type": "Waiter"}]}]})");
  Waiter& waiter = world.component<Waiter>("Shop");
  ScenarioRecording r;
  const auto frames = [&](int count) {
    for (int i = 0; i < count; ++i) {
      // The frame runs first and is recorded afterwards, so the recording sees the runtime as that
      // frame left it.
      world.frames();
      r.frame(world.runtime);
    }
  };
  world.runtime.setFrameTime(kStep);
  frames(2);
  waiter.Wait();
  frames(3);  // waiting: plain frames
  waiter.work->finish();
  frames(1);  // the routine resumes in this one
  frames(2);
  EXPECT_EQ(r.script({}), "dt 0.016666668\nframe 5\nsettle\nframe 2\n");
  EXPECT_EQ(r.frames(), 8);
}

// Takes the events a script delivers, for a recording's `ads` lines to be played against.
class TakenEvents final : public AdNetworkControl {
 public:
  // Keeps the event and returns no message, with which the runner counts no failure.
  std::optional<std::string> deliver(AdFormat format, const ScriptedAdEvent& event) override {
    taken.emplace_back(format, event);
    return std::nullopt;
  }
  void settle() override {}
  bool onScreen(AdFormat) const override { return false; }
  std::optional<bool> heldLoaded(AdFormat) const override { return std::nullopt; }
  std::vector<std::pair<AdFormat, ScriptedAdEvent>> taken;
};

TEST(ScenarioRecording, AdEventsAreWrittenAsAdsLinesThatDeliverTheSameEvents) {
  using Kind = ScriptedAdEvent::Kind;
  const std::pair<AdFormat, ScriptedAdEvent> delivered[] = {
      {AdFormat::Banner, {Kind::Loaded, {}, "", 0}},
      {AdFormat::Banner, {Kind::FailLoad, {}, "", 0}},
      {AdFormat::Interstitial, {Kind::Close, {}, "", 0}},
      {AdFormat::Rewarded, {Kind::FailShow, std::string("No \"fill\" # here"), "", 0}},
      {AdFormat::Rewarded, {Kind::FailShow, std::nullopt, "", 0}},
      {AdFormat::Rewarded, {Kind::Earn, {}, "desbloqueio", 2.5}},
      {AdFormat::Rewarded, {Kind::Close, {}, "", 0}},
      // A message of two lines, a reward type of two words and one past a float's range.
      {AdFormat::Rewarded, {Kind::FailShow, std::string("No fill\r\nat all\t\x01"), "", 0}},
      {AdFormat::Rewarded, {Kind::Earn, {}, "two words", 1}},
      {AdFormat::Rewarded, {Kind::Earn, {}, "", 1e39}},
      {AdFormat::Rewarded, {Kind::Earn, {}, "x", 0.1}},
  };
  // What the language cannot say is a comment, so the rest of the session still plays.
  const std::pair<AdFormat, ScriptedAdEvent> unsaid[] = {
      {AdFormat::Banner, {Kind::Close, {}, "", 0}},
      {AdFormat::Interstitial, {Kind::FailShow, std::string("x"), "", 0}},
      {AdFormat::Rewarded, {Kind::Earn, {}, "inf", std::numeric_limits<double>::infinity()}},
  };
  ScenarioRecording r;
  for (const auto& [format, event] : delivered) {
    r.ads(format, event);
    r.frame(idle());
  }
  for (const auto& [format, event] : unsaid) r.ads(format, event);
  const std::string script = r.script({});

  TestWorld world;
  world.load(R"({"scene": "Test", "objects": []})");
  const ParsedScript parsed = parseScript(script, "recorded.scn", world.registry);
  ASSERT_TRUE(parsed.errors.empty()) << parsed.errors[0].text() << "\n" << script;
  TakenEvents network;
  std::ostringstream err;
  ScenarioRunner runner(world.runtime, world.log, err);
  runner.setAdNetwork(&network);
  runner.play(parsed.script);
  EXPECT_EQ(runner.failures(), 0) << err.str();
  ASSERT_EQ(network.taken.size(), std::size(delivered)) << script;
  for (std::size_t i = 0; i < std::size(delivered); ++i) {
    SCOPED_TRACE(script);
    const auto& [format, event] = delivered[i];
    EXPECT_EQ(network.taken[i].first, format);
    EXPECT_EQ(network.taken[i].second.kind, event.kind);
    EXPECT_EQ(network.taken[i].second.message, event.message);
    EXPECT_EQ(network.taken[i].second.rewardType, event.rewardType);
    EXPECT_EQ(network.taken[i].second.rewardAmount, event.rewardAmount);
  }
}

}  // namespace
}  // namespace rodovia::test

namespace rodovia::test {
namespace {

// Every word the recording writes reads back as the same word: scene names and object paths with
// blanks, '#', quotes, line breaks and carriage returns, picked files named with a line break,
// typing with control characters and bytes that are not UTF-8, and runs of frames longer than a
// step may hold.
TEST(ScenarioRecording, EveryLineItWritesReadsBackAsTheSameWords) {
  struct Line {
    std::string action;
    std::vector<std::string> words;
  };
  const std::vector<Line> want = {
      {"load", {"My City"}},
      {"click", {"Hash#1"}},
      {"click", {"Menu/Line\nBreak"}},
      {"click", {"Menu/Carriage\rReturn"}},
      {"click", {"Quote\"d\\"}},
      {"type", {"Field\t1", "a\x01\x7f\xff\"\\"}},
      {"pick", {"/home/me/song\none.mp3", "/home/me/\xe9t\xe9.mp3"}},
      {"look", {"1.5", "-2"}},
      {"frame", {"1000000"}},
      {"frame", {"1000000"}},
      {"frame", {"500001"}},
  };
  ScenarioRecording r;
  r.load("My City");
  r.click("Hash#1");
  r.click("Menu/Line\nBreak");
  r.click("Menu/Carriage\rReturn");
  r.click("Quote\"d\\");
  r.type("Field\t1", "a\x01\x7f\xff\"\\");
  r.pick({"/home/me/song\none.mp3", "/home/me/\xe9t\xe9.mp3"});
  r.look(1.5f, -2.0f);
  record(r, idle(1.0f), 2'500'001);
  const std::string script = r.script({});

  TestWorld world;
  const ParsedScript parsed = parseScript(script, "recorded.scn", world.registry);
  ASSERT_TRUE(parsed.errors.empty()) << parsed.errors[0].text() << "\n" << script;
  std::vector<Line> read;
  for (const Step& step : parsed.script.steps) {
    const std::string text = step.text;
    const std::size_t space = text.find(' ');
    Line line{text.substr(0, space), {}};
    if (line.action == "dt") continue;
    for (const rodovia::Word& w : splitWords(space == std::string::npos ? "" : text.substr(space)))
      line.words.push_back(w.text);
    read.push_back(line);
  }
  ASSERT_EQ(read.size(), want.size()) << script;
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(script);
    EXPECT_EQ(read[i].action, want[i].action) << i;
    EXPECT_EQ(read[i].words, want[i].words) << i;
  }
}

}  // namespace
}  // namespace rodovia::test

namespace rodovia::test {
namespace {

// A recording ends with the clip each sound source holds: a song the session loaded that a
// playback does not load (a picked file whose name the recording lost) fails the playback.
TEST(ScenarioRecording, ItEndsWithTheClipEachSoundSourceHoldsAndAPlaybackWithoutItFails) {
  TestWorld world;
  world.load(R"({"scene": "Test", "objects": [
      {"name": "Radio", "components": [{"type": "SoundSource"}]}]})");
  const auto play = [&world](const std::string& script) {
    const ParsedScript parsed = parseScript(script, "clip.scn", world.registry);
    EXPECT_TRUE(parsed.errors.empty()) << parsed.errors[0].text();
    std::ostringstream err;
    ScenarioRunner runner(world.runtime, world.log, err);
    runner.play(parsed.script);
    return std::make_pair(runner.failures(), err.str());
  };
  const auto expectations = [&world] {
    std::string text;
    for (const std::string& e : recordedExpectations(world.runtime)) text += e + "\n";
    return text;
  };
  EXPECT_THAT(expectations(), ::testing::HasSubstr("expect clip Radio none\n"));
  EXPECT_EQ(play(expectations()).first, 0);

  auto clip = std::make_shared<AudioClip>();
  clip->sampleRate = 10;
  clip->channels = 1;
  clip->samples.assign(25, 0);  // 2.5 s
  world.component<SoundSource>("Radio").setClip(clip);
  const std::string loaded = expectations();
  EXPECT_THAT(loaded, ::testing::HasSubstr("expect clip Radio 2.5\n"));
  EXPECT_EQ(play(loaded).first, 0);

  // Played back without the song, or with another.
  world.component<SoundSource>("Radio").setClip(nullptr);
  const auto [failures, err] = play(loaded);
  EXPECT_EQ(failures, 1);
  EXPECT_THAT(err, ::testing::HasSubstr("holding a clip of 2.5 s, found none")) << err;
  clip->samples.assign(30, 0);
  world.component<SoundSource>("Radio").setClip(clip);
  EXPECT_THAT(play(loaded).second, ::testing::HasSubstr("found one of 3 s"));
  EXPECT_THAT(play("expect clip Radio none\n").second, ::testing::HasSubstr("no clip"));
}

}  // namespace
}  // namespace rodovia::test
