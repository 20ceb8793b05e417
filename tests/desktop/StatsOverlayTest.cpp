// The frame statistics: the last second or so of frames, as the overlay shows them, and the
// overlay itself, which F3 brings up and F3 again takes away. No window: an ImGui context of
// the test's own, its fonts built without a graphics card.

#include <SDL.h>
#include <imgui.h>

#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "desktop/FrameStats.h"
#include "desktop/StatsOverlay.h"

namespace rodovia::desktop {
namespace {

using ::testing::ElementsAre;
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

TEST(FrameStats, TheOverlaySaysWhatTheRecentFramesAre) {
  const RecentFrames recent = framesOf(200, 10.0).recent();
  EXPECT_THAT(statsLines(recent),
              ElementsAre("frame 149.00 ms median, 198.00 ms p99", "game 14.90 ms",
                          "draw calls 398 world, 199 UI", "100 frames in 1000 ms"));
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

class ImGuiFrame {
 public:
  ImGuiFrame() : context_(ImGui::CreateContext()) {
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::GetIO().DisplaySize = ImVec2(1280, 720);
    unsigned char* pixels = nullptr;
    int w = 0;
    int h = 0;
    ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  }
  ~ImGuiFrame() { ImGui::DestroyContext(context_); }
  ImGuiFrame(const ImGuiFrame&) = delete;
  ImGuiFrame& operator=(const ImGuiFrame&) = delete;

  // The vertices a frame with `part` drawn in it makes.
  int drawn(PlayerPart& part) {
    ImGui::NewFrame();
    part.draw(1280, 720);
    ImGui::Render();
    return ImGui::GetDrawData()->TotalVtxCount;
  }

 private:
  ::ImGuiContext* context_;
};

SDL_Event key(SDL_Keycode code, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = code;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

TEST(StatsOverlay, FThreeShowsItAndFThreeAgainHidesIt) {
  const FrameStats stats = framesOf(120, 16.0);
  StatsOverlay overlay(stats);
  ImGuiFrame imgui;
  EXPECT_FALSE(overlay.shown());
  EXPECT_EQ(imgui.drawn(overlay), 0) << "hidden at the start";

  EXPECT_TRUE(overlay.handleEvent(key(SDLK_F3))) << "the game does not see F3";
  EXPECT_TRUE(overlay.shown());
  imgui.drawn(overlay);  // ImGui takes the first frame to measure a window it sizes to fit
  EXPECT_GT(imgui.drawn(overlay), 0);
  EXPECT_GT(imgui.drawn(overlay), 0) << "it stays";

  // A held key repeats; the repeats are the overlay's but switch nothing.
  EXPECT_TRUE(overlay.handleEvent(key(SDLK_F3, true)));
  EXPECT_TRUE(overlay.shown());

  EXPECT_TRUE(overlay.handleEvent(key(SDLK_F3)));
  EXPECT_FALSE(overlay.shown());
  EXPECT_EQ(imgui.drawn(overlay), 0);
}

TEST(StatsOverlay, OtherKeysAndEventsGoToTheGame) {
  const FrameStats stats;
  StatsOverlay overlay(stats);
  SDL_Event up = key(SDLK_F3);
  up.type = SDL_KEYUP;
  for (const SDL_Event& e : {key(SDLK_w), key(SDLK_F2), key(SDLK_ESCAPE), up}) {
    EXPECT_FALSE(overlay.handleEvent(e));
  }
  EXPECT_FALSE(overlay.shown());
  EXPECT_FALSE(overlay.coversGame());
  overlay.handleEvent(key(SDLK_F3));
  EXPECT_FALSE(overlay.coversGame()) << "shown, it still leaves the game its input";
}

}  // namespace
}  // namespace rodovia::desktop
