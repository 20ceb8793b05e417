// The layer under the UI (where the places' signs and the small map are drawn): drawn straight
// every frame, so what moves in it moves in every frame, while the UI over it, which stayed the
// same, is laid from its kept picture and covers it where the UI is opaque. In a window of
// SDL's offscreen driver, drawn by the software rasteriser and read back.

#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sdl/Window.h"
#include "support/ScopedVariable.h"
#include "ui/UiRenderer.h"

namespace rodovia::ui {
namespace {

constexpr int kWidth = 300, kHeight = 170;

struct Rgb {
  int r, g, b;
};

class UiUnderLayerGl : public ::testing::Test {
 protected:
  // One frame: the world cleared to blue, a green disc at `disc` in the layer under the UI and
  // an opaque red panel in the UI; the window's pixels, rows from the bottom.
  std::vector<std::uint8_t> frame(ImVec2 disc) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0.1f, 0.2f, 0.8f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ui_->newFrame();
    ImGui_ImplSDL2_NewFrame();
    beginUiFrame();
    ui_->underLayer().AddCircleFilled(disc, 12.0f, IM_COL32(0, 200, 0, 255), 24);
    ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(20, 20), ImVec2(140, 90),
                                                  IM_COL32(200, 40, 40, 255));
    ui_->draw();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kWidth * kHeight * 4));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    window_.present();
    return pixels;
  }

  static Rgb at(const std::vector<std::uint8_t>& pixels, ImVec2 p) {
    const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    const std::size_t i = static_cast<std::size_t>(((kHeight - 1 - y) * kWidth + x) * 4);
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }

  int drawCalls() const { return ui_->drawCalls(); }

 private:
  test::ScopedVariable video_{"SDL_VIDEODRIVER", "offscreen"};
  sdl::Window window_{"UiUnderLayerGl", kWidth, kHeight};
  std::unique_ptr<UiRenderer> ui_ = makeGlUiRenderer();
};

TEST_F(UiUnderLayerGl, WhatMovesUnderAUiThatStaysMovesEveryFrameAndTheUiCoversIt) {
  const ImVec2 underThePanel{60, 55};
  ImVec2 before{0, 0};
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE("frame " + std::to_string(k));
    const ImVec2 disc{180.0f + 20.0f * k, 120.0f};
    const auto pixels = frame(disc);
    const Rgb now = at(pixels, disc);
    EXPECT_TRUE(now.r < 20 && now.g > 180 && now.b < 20) << "the disc where it is now";
    if (k > 0) {
      const Rgb left = at(pixels, before);
      EXPECT_TRUE(left.b > 180 && left.g < 70) << "the world where the disc was";
    }
    before = disc;
    // Only from the third frame is the UI laid from its picture: drawn straight, then kept.
    if (k >= 2) {
      EXPECT_EQ(drawCalls(), 2) << "the layer's one draw call and the picture's";
    }
  }
  // A disc under the panel is hidden by it.
  const auto pixels = frame(underThePanel);
  const Rgb covered = at(pixels, underThePanel);
  EXPECT_TRUE(covered.r == 200 && covered.g == 40 && covered.b == 40)
      << covered.r << ", " << covered.g << ", " << covered.b;
}

}  // namespace
}  // namespace rodovia::ui
