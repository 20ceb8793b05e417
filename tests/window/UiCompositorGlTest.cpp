// The UI laid over the world from its kept picture looks as the UI drawn straight over the
// world does, whatever the world under it does meanwhile, and a UI that changes shows the change
// in the very frame it is made. In a window of SDL's offscreen driver, drawn by the software
// rasteriser and read back pixel for pixel.

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sdl/Window.h"
#include "support/ScopedVariable.h"
#include "ui/gl/UiCompositor.h"

namespace rodovia::ui {
namespace {

using Way = UiCompositor::Way;

// Not a multiple of the compositor's cells either way, so its last column and row are cut.
constexpr int kWidth = 300, kHeight = 170;

using Ui = std::function<void(ImDrawList&)>;

// Half see-through over an opaque box, words on both, and a corner at the window's edge.
void panel(ImDrawList& dl) {
  dl.AddRectFilled(ImVec2(20, 20), ImVec2(140, 90), IM_COL32(200, 40, 40, 255), 8.0f);
  dl.AddRectFilled(ImVec2(90, 50), ImVec2(260, 130), IM_COL32(40, 90, 220, 128), 8.0f);
  dl.AddRect(ImVec2(90, 50), ImVec2(260, 130), IM_COL32(255, 255, 255, 200), 8.0f, 0, 2.0f);
  dl.AddText(ImVec2(30, 30), IM_COL32_WHITE, "Comprar");
  dl.AddText(ImVec2(100, 100), IM_COL32(255, 255, 0, 230), "Vender carro 1");
  dl.AddCircleFilled(ImVec2(kWidth - 4, kHeight - 4), 12.0f, IM_COL32(0, 0, 0, 100));
}

// The same, one button lit as under the pointer.
void panelLit(ImDrawList& dl) {
  panel(dl);
  dl.AddRectFilled(ImVec2(20, 20), ImVec2(140, 90), IM_COL32(60, 160, 250, 255), 8.0f);
}

struct Rgba {
  std::uint8_t r, g, b, a;
};

class UiCompositorGl : public ::testing::Test {
 protected:
  // One frame: the world (the window cleared to `world`), then the UI, laid by the compositor
  // or, with none, drawn straight; the window's pixels read back, rows from the bottom.
  std::vector<std::uint8_t> frame(Rgba world, const Ui& ui, UiCompositor* compositor,
                                  Way* way = nullptr, std::uint64_t picturesVersion = 0) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(world.r / 255.0f, world.g / 255.0f, world.b / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    ui(*ImGui::GetBackgroundDrawList());
    ImGui::Render();
    ImDrawData& data = *ImGui::GetDrawData();
    if (compositor != nullptr) {
      const Way laid = compositor->draw(data, picturesVersion);
      if (way != nullptr) *way = laid;
    } else {
      ImGui_ImplOpenGL3_RenderDrawData(&data);
    }
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kWidth * kHeight * 4));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    window_.present();
    return pixels;
  }

  // "" when every channel of every pixel is within `slack` of the reference's, else the first
  // pixel that is not (x, y from the top-left corner).
  static std::string differences(const std::vector<std::uint8_t>& got,
                                 const std::vector<std::uint8_t>& want, int slack = 2) {
    for (std::size_t i = 0; i < got.size(); ++i) {
      if (std::abs(got[i] - want[i]) <= slack) continue;
      const auto pixel = static_cast<int>(i / 4);
      return "pixel (" + std::to_string(pixel % kWidth) + ", " +
             std::to_string(kHeight - 1 - pixel / kWidth) + ") channel " + std::to_string(i % 4) +
             ": " + std::to_string(got[i]) + " where drawn straight it is " +
             std::to_string(want[i]);
    }
    return "";
  }

  static Rgba at(const std::vector<std::uint8_t>& pixels, int x, int yFromTop) {
    const std::size_t i = static_cast<std::size_t>(((kHeight - 1 - yFromTop) * kWidth + x) * 4);
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
  }

 private:
  test::ScopedVariable video_{"SDL_VIDEODRIVER", "offscreen"};
  sdl::Window window_{"UiCompositorGl", kWidth, kHeight};
  // ImGui's OpenGL renderer, which the UI's back end sets up in the game, on the window's context.
  struct OpenGlBackEnd {
    OpenGlBackEnd() { ImGui_ImplOpenGL3_Init("#version 330"); }
    ~OpenGlBackEnd() { ImGui_ImplOpenGL3_Shutdown(); }
    OpenGlBackEnd(const OpenGlBackEnd&) = delete;
    OpenGlBackEnd& operator=(const OpenGlBackEnd&) = delete;
  } backEnd_;
};

TEST_F(UiCompositorGl, TheKeptPictureLaidOverAChangingWorldLooksLikeTheUiDrawnStraight) {
  const std::vector<Rgba> worlds{
      {120, 180, 230, 255}, {30, 140, 60, 255}, {240, 240, 240, 255}, {0, 0, 0, 255}};
  const std::vector<Way> ways{Way::Drawn, Way::Kept, Way::Laid, Way::Laid};
  UiCompositor compositor;
  for (std::size_t k = 0; k < worlds.size(); ++k) {
    SCOPED_TRACE("frame " + std::to_string(k));
    const auto straight = frame(worlds[k], panel, nullptr);
    const Rgba box = at(straight, 25, 80);
    ASSERT_TRUE(box.r == 200 && box.g == 40 && box.b == 40) << "the UI is drawn at all";
    Way way{};
    const auto laid = frame(worlds[k], panel, &compositor, &way);
    EXPECT_EQ(way, ways[k]);
    EXPECT_EQ(differences(laid, straight), "");
  }
}

TEST_F(UiCompositorGl, AChangeShowsInTheFrameItIsMadeAndIsKeptOnceItStays) {
  struct Step {
    const char* ui;
    Way way;
    int drawCalls;  // the panel is one of ImGui's; laying its picture is one more
  };
  const std::vector<Step> steps{
      {"plain", Way::Drawn, 1}, {"plain", Way::Kept, 2}, {"plain", Way::Laid, 1},
      {"lit", Way::Drawn, 1},   {"lit", Way::Kept, 2},   {"lit", Way::Laid, 1},
      {"plain", Way::Drawn, 1}, {"none", Way::Drawn, 0}, {"none", Way::Kept, 0},
      {"none", Way::Laid, 0},   {"plain", Way::Drawn, 1}};
  const Rgba world{90, 100, 110, 255};
  UiCompositor compositor;
  for (std::size_t k = 0; k < steps.size(); ++k) {
    SCOPED_TRACE("frame " + std::to_string(k) + ", " + steps[k].ui);
    const std::string name = steps[k].ui;
    const Ui ui = name == "plain" ? Ui(panel)
                  : name == "lit" ? Ui(panelLit)
                                  : Ui([](ImDrawList&) {});
    const auto straight = frame(world, ui, nullptr);
    Way way{};
    const auto laid = frame(world, ui, &compositor, &way);
    EXPECT_EQ(way, steps[k].way);
    EXPECT_EQ(compositor.drawCalls(), steps[k].drawCalls);
    EXPECT_EQ(differences(laid, straight), "");
  }
}

TEST_F(UiCompositorGl, PicturesChangedInPlaceDrawTheUiAgain) {
  const Rgba world{90, 100, 110, 255};
  UiCompositor compositor;
  Way way{};
  for (const auto& [version, expected] : std::vector<std::pair<std::uint64_t, Way>>{
           {3, Way::Drawn}, {3, Way::Kept}, {3, Way::Laid}, {4, Way::Drawn}, {4, Way::Kept}}) {
    frame(world, panel, &compositor, &way, version);
    EXPECT_EQ(way, expected) << "pictures version " << version;
  }
}

}  // namespace
}  // namespace rodovia::ui
