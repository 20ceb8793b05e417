// The mixer between the game's sound sources and the sound card, with no device: a source is
// heard from its playback clock when it starts and plays on by itself between frames, follows
// its clock only when the clock jumps, is silent while paused and resumes from its clock, ends
// at its clip's last frame, and several sources are added up within 16 bits, their rates and
// channels converted. The game's thread may tell while the sound card's thread mixes.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sound/SoundMixer.h"

namespace rodovia::sound {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

using Clip = std::shared_ptr<const AudioClip>;

// `frames` frames at `rate`, the sample of frame i and channel c being value(i, c).
Clip makeClip(
    int rate, int channels, int frames,
    const std::function<int(int, int)>& value = [](int i, int) { return i; }) {
  auto clip = std::make_shared<AudioClip>();
  clip->sampleRate = rate;
  clip->channels = channels;
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      clip->samples.push_back(static_cast<std::int16_t>(value(i, c)));
  return clip;
}

void tell(SoundMixer& mixer, std::vector<SoundVoice> voices) {
  mixer.tell(voices);
}

std::vector<int> mix(SoundMixer& mixer, int frames) {
  std::vector<std::int16_t> out(static_cast<std::size_t>(frames * mixer.channels()), 7);
  mixer.mix(out);
  return {out.begin(), out.end()};
}

std::vector<int> run(int from, int count, int step = 1) {
  std::vector<int> values;
  for (int i = 0; i < count; ++i) values.push_back(from + i * step);
  return values;
}

// A ramp of one sample a frame, mixed one to one: each sample says which frame was played.
constexpr int kRate = 1000;

TEST(SoundMixer, AStartingSourceIsHeardFromItsClockAndPlaysOnByItselfBetweenFrames) {
  SoundMixer mixer(kRate, 1);
  const Clip clip = makeClip(kRate, 1, 1000);
  tell(mixer, {{1, clip, 0.25, true}});
  EXPECT_THAT(mix(mixer, 4), ElementsAre(250, 251, 252, 253));
  EXPECT_THAT(mix(mixer, 4), ElementsAre(254, 255, 256, 257)) << "no news: it plays on";
  // The next frame's clock, a little behind where the sound is: the sound keeps its place.
  tell(mixer, {{1, clip, 0.256, true}});
  EXPECT_THAT(mix(mixer, 3), ElementsAre(258, 259, 260));
}

TEST(SoundMixer, TheSoundGoesBackToTheClockWhenItIsRewoundOrTheyDriftFarApart) {
  struct Case {
    const char* name;
    double start;  // the clock when it starts
    double later;  // the clock told after 10 frames were mixed
    int heard;     // the first frame heard after that
  };
  const Case cases[] = {
      {"the clock a little ahead", 0.1, 0.2, 110},         {"the clock far ahead", 0.1, 0.5, 500},
      {"the clock on, behind the sound", 0.6, 0.605, 610}, {"the clock standing", 0.6, 0.6, 610},
      {"the clock rewound a little", 0.6, 0.55, 550},      {"the clock rewound far", 0.6, 0.3, 300},
      {"the clock back at the start", 0.6, 0.0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SoundMixer mixer(kRate, 1);
    const Clip clip = makeClip(kRate, 1, 1000);
    tell(mixer, {{1, clip, c.start, true}});
    mix(mixer, 10);
    tell(mixer, {{1, clip, c.later, true}});
    EXPECT_THAT(mix(mixer, 2), ElementsAre(c.heard, c.heard + 1));
  }
}

TEST(SoundMixer, APauseIsSilentAndPlayResumesFromTheClock) {
  SoundMixer mixer(kRate, 1);
  const Clip clip = makeClip(kRate, 1, 1000);
  tell(mixer, {{1, clip, 0.0, true}});
  EXPECT_THAT(mix(mixer, 100), ElementsAreArray(run(0, 100)));
  tell(mixer, {{1, clip, 0.1, false}});
  EXPECT_THAT(mix(mixer, 300), Each(0)) << "paused";
  // The clock held where the pause left it, however long the silence lasted.
  tell(mixer, {{1, clip, 0.1, true}});
  EXPECT_THAT(mix(mixer, 3), ElementsAre(100, 101, 102));
}

TEST(SoundMixer, AClipEndsAtItsLastFrameWhateverTheClockSays) {
  SoundMixer mixer(kRate, 1);
  const Clip clip = makeClip(kRate, 1, 10, [](int i, int) { return 100 + i; });
  tell(mixer, {{1, clip, 0.005, true}});
  EXPECT_THAT(mix(mixer, 8), ElementsAre(105, 106, 107, 108, 109, 0, 0, 0));
  tell(mixer, {{1, clip, 0.009, true}});  // a clock a frame behind still says it plays
  EXPECT_THAT(mix(mixer, 4), Each(0));
  // Played again from the start: the clock rewound far from the end.
  tell(mixer, {{1, clip, 0.0, true}});
  EXPECT_THAT(mix(mixer, 2), ElementsAre(100, 101));
}

TEST(SoundMixer, WhatIsNotPlayingIsSilent) {
  const Clip clip = makeClip(kRate, 1, 1000, [](int, int) { return 500; });
  const Clip empty = makeClip(kRate, 1, 0);
  const Clip rateless = makeClip(0, 1, 100, [](int, int) { return 500; });
  struct Case {
    const char* name;
    std::vector<std::vector<SoundVoice>> told;  // in turn, each followed by a mix
  };
  const Case cases[] = {
      {"nothing told", {}},
      {"a source told it does not play", {{{1, clip, 0.0, false}}}},
      {"a source without a clip", {{{1, nullptr, 0.0, true}}}},
      {"a clip without frames", {{{1, empty, 0.0, true}}}},
      {"a clip without a rate", {{{1, rateless, 0.0, true}}}},
      {"a source left out of the next frame's news", {{{1, clip, 0.0, true}}, {}}},
      {"a source left out, another told", {{{1, clip, 0.0, true}}, {{2, clip, 0.0, false}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SoundMixer mixer(kRate, 1);
    for (const auto& voices : c.told) {
      tell(mixer, voices);
      mix(mixer, 5);
    }
    EXPECT_THAT(mix(mixer, 5), Each(0));
  }
}

TEST(SoundMixer, AnotherClipOnTheSameSourceStartsFromTheClock) {
  SoundMixer mixer(kRate, 1);
  const Clip first = makeClip(kRate, 1, 1000);
  const Clip second = makeClip(kRate, 1, 1000, [](int i, int) { return -i; });
  tell(mixer, {{1, first, 0.1, true}});
  mix(mixer, 10);
  tell(mixer, {{1, second, 0.105, true}});
  EXPECT_THAT(mix(mixer, 2), ElementsAre(-105, -106)) << "not where the first clip was";
}

TEST(SoundMixer, SourcesAreAddedUpWithinSixteenBits) {
  struct Case {
    const char* name;
    int a;
    int b;
    int heard;
  };
  const Case cases[] = {
      {"two quiet ones", 1000, 2000, 3000},
      {"opposites cancel", 1200, -1200, 0},
      {"too loud", 30000, 30000, 32767},
      {"too loud below", -30000, -30000, -32768},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SoundMixer mixer(kRate, 1);
    const Clip a = makeClip(kRate, 1, 100, [&](int, int) { return c.a; });
    const Clip b = makeClip(kRate, 1, 100, [&](int, int) { return c.b; });
    tell(mixer, {{1, a, 0.0, true}, {2, b, 0.0, true}});
    EXPECT_THAT(mix(mixer, 3), Each(c.heard));
  }
  // Two sources of one clip, each at its own clock.
  SoundMixer mixer(kRate, 1);
  const Clip ramp = makeClip(kRate, 1, 1000);
  tell(mixer, {{1, ramp, 0.1, true}, {2, ramp, 0.3, true}});
  EXPECT_THAT(mix(mixer, 2), ElementsAre(100 + 300, 101 + 301));
  tell(mixer, {{1, ramp, 0.102, false}, {2, ramp, 0.302, true}});
  EXPECT_THAT(mix(mixer, 2), ElementsAre(302, 303)) << "one paused, the other on";
}

TEST(SoundMixer, RatesAndChannelsAreConvertedToTheSoundCards) {
  const auto stereo = [](int i, int c) { return c == 0 ? 10 * i : -10 * i; };
  struct Case {
    const char* name;
    int outChannels;
    Clip clip;
    std::vector<int> heard;  // the first three frames, interleaved
  };
  const Case cases[] = {
      {"mono on both sides", 2, makeClip(kRate, 1, 100), {0, 0, 1, 1, 2, 2}},
      {"stereo side for side", 2, makeClip(kRate, 2, 100, stereo), {0, 0, 10, -10, 20, -20}},
      {"stereo onto one channel",
       1,
       makeClip(kRate, 2, 100, [](int i, int c) { return c == 0 ? 10 * i : 30 * i; }),
       {0, 20, 40}},
      {"half the rate: between frames",
       1,
       makeClip(kRate / 2, 1, 100, [](int i, int) { return 10 * i; }),
       {0, 5, 10}},
      {"twice the rate: every other frame", 1, makeClip(kRate * 2, 1, 100), {0, 2, 4}},
      {"three channels onto two",
       2,
       makeClip(kRate, 3, 100, [](int i, int c) { return 100 * c + i; }),
       {0, 100, 1, 101, 2, 102}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SoundMixer mixer(kRate, c.outChannels);
    tell(mixer, {{1, c.clip, 0.0, true}});
    EXPECT_THAT(mix(mixer, 3), ElementsAreArray(c.heard));
  }
  // At half the rate the clock still counts the clip's own seconds.
  SoundMixer mixer(kRate, 1);
  tell(mixer, {{1, makeClip(kRate / 2, 1, 500, [](int i, int) { return 10 * i; }), 0.5, true}});
  EXPECT_THAT(mix(mixer, 2), ElementsAre(2500, 2505));
}

TEST(SoundMixer, TheGameMayTellWhileTheSoundCardMixes) {
  SoundMixer mixer(kRate, 2);
  const Clip low = makeClip(kRate, 1, 100000, [](int, int) { return 100; });
  const Clip high = makeClip(kRate, 2, 100000, [](int, int) { return 200; });
  std::atomic<bool> done{false};
  std::atomic<int> heard{0};
  std::atomic<int> strange{0};
  std::thread card([&] {
    std::vector<std::int16_t> out(256);
    while (!done.load()) {
      mixer.mix(out);
      for (std::int16_t s : out) {
        if (s != 0) heard.fetch_add(1, std::memory_order_relaxed);
        if (s != 0 && s != 100 && s != 200 && s != 300 && s != 400) strange.fetch_add(1);
      }
    }
  });
  for (int frame = 0; frame < 4000 || heard.load() == 0; ++frame) {
    std::vector<SoundVoice> voices;
    voices.push_back({1, frame % 3 == 0 ? high : low, frame * 0.001, frame % 5 != 0});
    // A source that comes and goes, with a clip made and let go of on this thread.
    if (frame % 2 == 0)
      voices.push_back({2, makeClip(kRate, 1, 50, [](int, int) { return 200; }), 0.0, true});
    mixer.tell(voices);
  }
  done.store(true);
  card.join();
  EXPECT_GT(heard.load(), 0);
  EXPECT_EQ(strange.load(), 0) << "only whole clips' samples, alone or added up";
  tell(mixer, {{1, low, 0.0, true}});
  EXPECT_THAT(mix(mixer, 4), Each(100)) << "the last news counts";
}

}  // namespace
}  // namespace rodovia::sound
