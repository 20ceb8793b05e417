// The sound source's playback clock: advanced by the frame time while it plays, held by a pause,
// rewound by a new clip, and stopping by itself at the clip's end.

#include <memory>

#include <gtest/gtest.h>

#include "host/SoundSource.h"
#include "support/TestWorld.h"

namespace rodovia::test {
namespace {

std::shared_ptr<const AudioClip> clipOf(double seconds) {
  auto clip = std::make_shared<AudioClip>();
  clip->sampleRate = 22050;
  clip->channels = 1;
  clip->samples.resize(static_cast<std::size_t>(seconds * clip->sampleRate));
  return clip;
}

struct Radio {
  Radio() {
    world.load(R"({"objects": [{"name": "Radio", "components": [{"type": "SoundSource"}]}]})");
    world.frames();
  }
  SoundSource& source() { return world.component<SoundSource>("Radio"); }
  // Frames until the source stops, at most `limit`.
  int framesUntilStopped(int limit) {
    int frames = 0;
    while (source().isPlaying() && frames < limit) {
      world.frames();
      ++frames;
    }
    return frames;
  }
  TestWorld world;
};

TEST(SoundSource, AClipEndsByItselfAfterItsLengthInFrameTime) {
  struct Case {
    double seconds;
    float dt;
    int frames;
  };
  for (const Case c : {Case{1.0, 1.0f / 60, 60}, Case{1.0, 1.0f / 30, 30}, Case{0.5, 0.1f, 5},
                       Case{0.0, 1.0f / 60, 1}}) {
    SCOPED_TRACE(testing::Message() << c.seconds << " s at " << c.dt);
    Radio r;
    r.world.runtime.setFrameTime(c.dt);
    r.source().setClip(clipOf(c.seconds));
    r.source().play();
    EXPECT_EQ(r.framesUntilStopped(1000), c.frames);
    EXPECT_EQ(r.source().time(), 0.0) << "rewound";
    r.source().play();
    EXPECT_TRUE(r.source().isPlaying()) << "and plays again from the start";
  }
}

TEST(SoundSource, PauseHoldsTheClockAndANewClipStopsAndRewinds) {
  Radio r;
  r.source().play();
  EXPECT_FALSE(r.source().isPlaying()) << "nothing plays without a clip";
  r.source().setClip(clipOf(1.0));
  r.source().play();
  r.world.frames(30);
  r.source().pause();
  r.world.frames(100);
  EXPECT_FALSE(r.source().isPlaying());
  EXPECT_NEAR(r.source().time(), 0.5, 1e-4);
  r.source().play();
  EXPECT_EQ(r.framesUntilStopped(1000), 30);
  // A frame time of 0 stands the clock still.
  r.source().play();
  r.world.runtime.setFrameTime(0.0f);
  r.world.frames(10);
  EXPECT_TRUE(r.source().isPlaying());
  EXPECT_EQ(r.source().time(), 0.0);
  r.world.runtime.setFrameTime(1.0f / 60);
  r.world.frames(12);
  r.source().setClip(clipOf(2.0));
  EXPECT_FALSE(r.source().isPlaying());
  EXPECT_EQ(r.source().time(), 0.0);
}

}  // namespace
}  // namespace rodovia::test
