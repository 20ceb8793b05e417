// The window's clock and its report: frames due one period apart without bursts after a stall,
// frame times capped at 0.1 s, and percentiles by nearest rank.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/FramePacing.h"
#include "frontend/FrameStats.h"

namespace rodovia::frontend {
namespace {

using namespace std::chrono_literals;

TEST(FramePacing, APeriodIsOneFrameOfTheTargetRateOrOfSixtyWithoutOne) {
  struct Case {
    int rate;
    double milliseconds;
  };
  for (const Case c : {Case{60, 1000.0 / 60}, Case{30, 1000.0 / 30}, Case{120, 1000.0 / 120},
                       Case{-1, 1000.0 / 60}, Case{0, 1000.0 / 60}}) {
    SCOPED_TRACE(c.rate);
    using Milliseconds = std::chrono::duration<double, std::milli>;
    EXPECT_NEAR(Milliseconds(framePeriod(c.rate)).count(), c.milliseconds, 1e-3);
  }
}

TEST(FramePacing, FramesAreDueOnePeriodApartAndAStallIsNotMadeUpWithABurst) {
  const Clock::time_point start{};
  const Clock::duration period = 16ms;
  struct Case {
    const char* name;
    Clock::duration drawnAfter;  // when the last frame was done, after it was due
    Clock::duration nextAfter;   // when the next one is due, after the last was due
  };
  const Case cases[] = {
      {"early", 5ms, 16ms},
      {"just late", 20ms, 16ms},  // the next one comes sooner, on the beat
      {"late by less than a period", 31ms, 16ms},
      {"stalled", 200ms, 200ms},  // from now on, not a run of catching-up frames
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(nextFrameDue(start, start + c.drawnAfter, period), start + c.nextAfter);
  }
}

TEST(FramePacing, TheGameIsToldTheFrameTimeCappedAtATenthOfASecond) {
  EXPECT_FLOAT_EQ(cappedFrameTime(16ms), 0.016f);
  EXPECT_FLOAT_EQ(cappedFrameTime(100ms), 0.1f);
  EXPECT_FLOAT_EQ(cappedFrameTime(3s), kMaxFrameSeconds);
  EXPECT_FLOAT_EQ(cappedFrameTime(-1ms), 0.0f);
}

TEST(FramePacing, RecordedFrameTimesAreWholePeriodsThatKeepTheGameWithinATenthOfTheClock) {
  const struct {
    const char* name;
    float measured;  // every frame's
    int rate;
    int longestRunAtLeast;  // frames in a row of one frame time
  } cases[] = {
      {"on time", 1.0f / 60.0f, 60, 600},
      {"a period and a half", 0.025f, 60, 6},
      {"slow", 0.07f, 60, 30},  // 4.2 periods: runs of 4 and 5
      {"quicker than the rate", 0.004f, 60, 600},
      {"stalled", 0.5f, 60, 590},  // the cap: six periods, after a few frames
      {"thirty a second", 0.04f, 30, 6},
      {"the default rate", 0.02f, 0, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int rate = c.rate > 0 ? c.rate : kDefaultFrameRate;
    SteadyFrameTime steady;
    double clock = 0.0;
    double game = 0.0;
    float last = 0.0f;
    int run = 0;
    int longest = 0;
    for (int frame = 0; frame < 600; ++frame) {
      const float dt = steady.next(c.measured, c.rate);
      const float periods = dt * static_cast<float>(rate);
      ASSERT_NEAR(periods, std::round(periods), 1e-4f) << "frame " << frame;
      ASSERT_GE(std::round(periods), 1.0f);
      ASSERT_LE(dt, kMaxFrameSeconds + 1e-6f);
      run = dt == last ? run + 1 : 1;
      longest = std::max(longest, run);
      last = dt;
      // Once settled (from the second hundred frames on), the game keeps the clock's pace
      // within the slack: ahead only where frames come quicker than the rate.
      if (frame >= 100) {
        clock += std::min(c.measured, kMaxFrameSeconds);
        game += dt;
        if (c.measured * static_cast<float>(rate) >= 1.0f) {
          ASSERT_LE(std::abs(clock - game), 2 * SteadyFrameTime::kSlack + 1.0 / rate)
              << "frame " << frame;
        }
      }
    }
    EXPECT_GE(longest, c.longestRunAtLeast);
  }
}

TEST(FrameStats, PercentilesAreTheSampleOfNearestRank) {
  std::vector<double> hundred;
  for (int i = 100; i >= 1; --i) hundred.push_back(i);
  EXPECT_EQ(percentile(hundred, 0.5), 50.0);
  EXPECT_EQ(percentile(hundred, 0.99), 99.0);
  EXPECT_EQ(percentile(hundred, 1.0), 100.0);
  std::vector<double> one{7.5};
  EXPECT_EQ(percentile(one, 0.5), 7.5);
  EXPECT_EQ(percentile(one, 0.99), 7.5);
  std::vector<double> none;
  EXPECT_EQ(percentile(none, 0.5), 0.0);
  std::vector<double> spike{1, 1, 1, 1, 1, 1, 1, 1, 1, 40};
  EXPECT_EQ(percentile(spike, 0.5), 1.0);
  EXPECT_EQ(percentile(spike, 0.99), 40.0) << "a single slow frame in ten shows at p99";
}

TEST(FrameStats, ResidentMemoryIsReadAndThePeakIsAtLeastIt) {
  const std::uint64_t now = residentBytes();
  EXPECT_GT(now, 0u);
  EXPECT_GE(peakResidentBytes(), now);
}

}  // namespace
}  // namespace rodovia::frontend
