// The window's sound, through SDL's disk driver, which writes what the sound card would have
// played to a file: a song picked and played in the music player is heard while it plays, is
// silent while paused, is heard again once play is pressed, and is silent after its end; with no
// sound driver to be had, one line says so and the game plays on.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Screens.h"
#include "support/ScopedVariable.h"

namespace rodovia::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// A music player alone: the game's panel and its radio.
constexpr const char* kRadio = R"({"scene": "Radio", "objects": [
  {"name": "Eye", "position": [0, 2, -6], "components": [{"type": "Camera"}]},
  {"name": "MusicPlayer", "components": [{"type": "AudioPlayer", "fields": {
      "audioSource": "MusicPlayer/Radio", "statusText": "MusicPlayer/Panel/Status",
      "playButton": "MusicPlayer/Panel/Play", "pauseButton": "MusicPlayer/Panel/Pause",
      "abrirMusica": "MusicPlayer/Panel/Open"}}],
   "children": [
    {"name": "Radio", "components": [{"type": "SoundSource"}]},
    {"name": "Panel", "children": [
      {"name": "Status", "components": [{"type": "UiText", "fields": {"rect": [16, 16, 300, 28]}}]},
      {"name": "Open", "components": [{"type": "UiButton", "fields": {"rect": [16, 56, 136, 52]},
          "onClick": ["MusicPlayer:AudioPlayer.abirMusicabotao"]}]},
      {"name": "Play", "components": [{"type": "UiButton", "fields": {
          "interactable": false, "rect": [160, 56, 76, 52]}}]},
      {"name": "Pause", "components": [{"type": "UiButton", "fields": {
          "interactable": false, "rect": [244, 56, 76, 52]}}]}]}]}]})";

// The one-second song: half of it, a second's pause, the rest and a while after its end.
constexpr const char* kPlayPausePlay = R"(load Radio
click MusicPlayer/Panel/Open
frame
pick "assets/audio/tone.mp3"
settle
frame 10
click MusicPlayer/Panel/Play
frame 30
click MusicPlayer/Panel/Pause
frame 60
expect playing MusicPlayer/Radio false
click MusicPlayer/Panel/Play
frame
expect playing MusicPlayer/Radio true
frame 60
expect playing MusicPlayer/Radio false
expect text MusicPlayer/Panel/Status "Pausado"
)";

// What the player opens the device at: 44.1 kHz, two 16-bit channels.
constexpr int kRate = 44100;
constexpr int kChannels = 2;

// The file as stretches of 10 ms, each silent (every sample 0) or heard, and the stretches of a
// kind that come together as one run.
struct Passage {
  bool heard;
  int stretches;
};

std::vector<Passage> passagesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::int16_t> samples(bytes.size() / 2);
  if (!samples.empty()) std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  constexpr std::size_t kStretch = kRate / 100 * kChannels;
  std::vector<Passage> runs;
  for (std::size_t at = 0; at + kStretch <= samples.size(); at += kStretch) {
    const auto from = samples.begin() + static_cast<std::ptrdiff_t>(at);
    const bool heard = std::any_of(from, from + kStretch, [](std::int16_t s) { return s != 0; });
    if (runs.empty() || runs.back().heard != heard)
      runs.push_back({heard, 1});
    else
      ++runs.back().stretches;
  }
  return runs;
}

std::string told(const std::vector<Passage>& runs) {
  std::string text;
  for (const Passage& r : runs)
    text += (r.heard ? "heard " : "silent ") + std::to_string(r.stretches * 10) + " ms, ";
  return text;
}

TEST(SoundWindow, ASongIsHeardWhileItPlaysSilentWhilePausedAndHeardAgainOncePlayed) {
  PlayFolder folder;
  folder.write("scenes/Radio.json", kRadio);
  const auto script = folder.write("radio.scn", kPlayPausePlay);
  const auto played = folder.path("played.raw");
  const ScopedVariable driver("SDL_AUDIODRIVER", "disk");
  const ScopedVariable output("SDL_DISKAUDIOFILE", played.c_str());
  const PlayResult run =
      play(folder, {"--script", script.string(), "--size", "160x90", "--quality", "0"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.err, Not(HasSubstr("no sound")));

  const std::vector<Passage> runs = passagesOf(played);
  SCOPED_TRACE(told(runs));
  // Silence before the play button, the first half, the pause, the second half, silence after
  // the end: nothing is heard before, between or after, and nothing breaks up what is.
  ASSERT_EQ(runs.size(), 5u);
  EXPECT_FALSE(runs[0].heard);
  EXPECT_TRUE(runs[1].heard);
  EXPECT_FALSE(runs[2].heard);
  EXPECT_TRUE(runs[3].heard);
  EXPECT_FALSE(runs[4].heard);
  // The pause lasted sixty frames of a second, paced: well over half a second of silence.
  EXPECT_GE(runs[2].stretches, 50);
  // Each half of the song is heard, not a moment of it.
  EXPECT_GE(runs[1].stretches, 20);
  EXPECT_GE(runs[3].stretches, 20);
}

TEST(SoundWindow, WithoutASoundDriverOneLineSaysSoAndTheGamePlaysOn) {
  PlayFolder folder;
  folder.write("scenes/Radio.json", kRadio);
  const auto script = folder.write("radio.scn", kPlayPausePlay);
  const ScopedVariable driver("SDL_AUDIODRIVER", "nonexistent");
  const PlayResult run = play(
      folder, {"--script", script.string(), "--size", "160x90", "--quality", "0", "--unpaced"});
  EXPECT_EQ(run.status, 0) << run.err;  // the song played through on its clock, unheard
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_THAT(run.err, HasSubstr("rodovia play: no sound: "));
  EXPECT_THAT(run.err, HasSubstr("nonexistent"));
}

}  // namespace
}  // namespace rodovia::test
