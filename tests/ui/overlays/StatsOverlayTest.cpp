// The frame statistics: the last second or so of frames, as the overlay shows them, and the
// overlay itself, which F3 brings up and F3 again takes away. No window: an ImGui context of
// the test's own, its fonts built without a graphics card.

#include <imgui.h>

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ui/overlays/StatsOverlay.h"

namespace rodovia::ui {
namespace {

using ::testing::ElementsAre;

// A second of 100 frames, 10 ms apart.
RecentFrames aSecond() {
  RecentFrames recent;
  recent.frames = 100;
  recent.spanMs = 1000.0;
  recent.medianMs = 149.0;
  recent.p99Ms = 198.0;
  recent.gameMs = 14.9;
  recent.drawCalls = 398;
  recent.uiCalls = 199;
  return recent;
}

TEST(StatsOverlay, ItSaysWhatTheRecentFramesAre) {
  EXPECT_THAT(statsLines(aSecond()),
              ElementsAre("frame 149.00 ms median, 198.00 ms p99", "game 14.90 ms",
                          "draw calls 398 world, 199 UI", "100 frames in 1000 ms"));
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
  int drawn(Overlay& part) {
    ImGui::NewFrame();
    part.draw(1280, 720);
    ImGui::Render();
    return ImGui::GetDrawData()->TotalVtxCount;
  }

 private:
  ::ImGuiContext* context_;
};

InputEvent key(Key code, bool repeat = false) {
  InputEvent e;
  e.kind = InputEvent::Kind::KeyDown;
  e.key = code;
  e.repeat = repeat;
  return e;
}

TEST(StatsOverlay, FThreeShowsItAndFThreeAgainHidesIt) {
  StatsOverlay overlay(aSecond);
  ImGuiFrame imgui;
  EXPECT_FALSE(overlay.shown());
  EXPECT_EQ(imgui.drawn(overlay), 0) << "hidden at the start";

  EXPECT_TRUE(overlay.handleEvent(key(Key::F3))) << "the game does not see F3";
  EXPECT_TRUE(overlay.shown());
  imgui.drawn(overlay);  // ImGui takes the first frame to measure a window it sizes to fit
  EXPECT_GT(imgui.drawn(overlay), 0);
  EXPECT_GT(imgui.drawn(overlay), 0) << "it stays";

  // A held key repeats; the repeats are the overlay's but switch nothing.
  EXPECT_TRUE(overlay.handleEvent(key(Key::F3, true)));
  EXPECT_TRUE(overlay.shown());

  EXPECT_TRUE(overlay.handleEvent(key(Key::F3)));
  EXPECT_FALSE(overlay.shown());
  EXPECT_EQ(imgui.drawn(overlay), 0);
}

TEST(StatsOverlay, OtherKeysAndEventsGoToTheGame) {
  StatsOverlay overlay([] { return RecentFrames{}; });
  InputEvent up = key(Key::F3);
  up.kind = InputEvent::Kind::KeyUp;
  for (const InputEvent& e : {key(Key::W), key(Key::Other), key(Key::Escape), up}) {
    EXPECT_FALSE(overlay.handleEvent(e));
  }
  EXPECT_FALSE(overlay.shown());
  EXPECT_FALSE(overlay.coversGame());
  overlay.handleEvent(key(Key::F3));
  EXPECT_FALSE(overlay.coversGame()) << "shown, it still leaves the game its input";
}

}  // namespace
}  // namespace rodovia::ui
