// The frame statistics: the last second or so of frames, as the overlay shows them, and what
// --stats prints at the end.

#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/FrameStats.h"

namespace rodovia::frontend {
namespace {

using ::testing::HasSubstr;

// Frames i = 0 .. count-1, `intervalMs` apart: work i ms, game i/10 ms, 2i draw calls, i UI.
FrameStats framesOf(int count, double intervalMs) {
  FrameStats stats;
  for (int i = 0; i < count; ++i) stats.addFrame(i, intervalMs, i / 10.0, 2 * i, i);
  return stats;
}

TEST(FrameStats, TheRecentFramesAreThoseOfTheLastSecondOrSo) {
  struct Case {
    const char* name;
    int count;
    double intervalMs;
    std::size_t frames;
    double medianMs, p99Ms, gameMs;
    int drawCalls, uiCalls;
  };
  const Case cases[] = {
      // The last 100 of 200 (100..199): the 50th is 149, the 99th 198.
      {"60 a second and more", 200, 10.0, 100, 149.0, 198.0, 14.9, 398, 199},
      {"not a second yet: all of them", 20, 10.0, 20, 9.0, 19.0, 0.9, 38, 19},
      {"slow frames: the one that passes the second counts", 10, 300.0, 4, 7.0, 9.0, 0.7, 18, 9},
      {"none", 0, 10.0, 0, 0.0, 0.0, 0.0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RecentFrames recent = framesOf(c.count, c.intervalMs).recent(1000.0);
    EXPECT_EQ(recent.frames, c.frames);
    EXPECT_DOUBLE_EQ(recent.medianMs, c.medianMs);
    EXPECT_DOUBLE_EQ(recent.p99Ms, c.p99Ms);
    EXPECT_DOUBLE_EQ(recent.gameMs, c.gameMs);
    EXPECT_EQ(recent.drawCalls, c.drawCalls);
    EXPECT_EQ(recent.uiCalls, c.uiCalls);
    EXPECT_DOUBLE_EQ(recent.spanMs, static_cast<double>(c.frames) * c.intervalMs);
  }
}

TEST(FrameStats, TheRunEndsWithItsPercentilesAndDrawCalls) {
  const FrameStats stats = framesOf(101, 16.0);  // 0 .. 100: the median 50, the 99th 99
  std::ostringstream out;
  stats.print(out, 640, 360, "Baixo");
  const std::string text = out.str();
  EXPECT_THAT(text, HasSubstr("stats: 101 frames at 640x360, quality Baixo\n"));
  EXPECT_THAT(text,
              HasSubstr("stats: frame time (game and drawing): median 50.00 ms, p99 99.00 ms\n"));
  EXPECT_THAT(text, HasSubstr("stats: frame interval: median 16.00 ms, p99 16.00 ms\n"));
  EXPECT_THAT(text, HasSubstr("stats: game part (CPU): median 5.00 ms, p99 9.90 ms\n"));
  EXPECT_THAT(text, HasSubstr("stats: draw calls per frame: median 100 (world), 50 (UI)\n"));
  EXPECT_THAT(text, HasSubstr("stats: resident memory: "));
}

}  // namespace
}  // namespace rodovia::frontend
