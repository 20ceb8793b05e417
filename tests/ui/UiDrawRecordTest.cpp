// What tells a UI that stayed the same from one that changed, and where a UI reaches in the
// window. No window: an ImGui context without a renderer, its draw data read back.

#include <imgui.h>

#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ui/UiCoverage.h"
#include "ui/UiDrawRecord.h"

namespace rodovia::ui {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A context of ImGui's own, its fonts built without a graphics card; each frame draws what it
// is given into the background list.
class Frames {
 public:
  explicit Frames(ImVec2 display, ImVec2 scale = ImVec2(1, 1)) : context_(ImGui::CreateContext()) {
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = display;
    io.DisplayFramebufferScale = scale;
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  }
  ~Frames() { ImGui::DestroyContext(context_); }
  Frames(const Frames&) = delete;
  Frames& operator=(const Frames&) = delete;

  const ImDrawData& frame(const std::function<void(ImDrawList&)>& draw) {
    ImGui::NewFrame();
    draw(*ImGui::GetBackgroundDrawList());
    ImGui::Render();
    return *ImGui::GetDrawData();
  }

 private:
  ImGuiContext* context_;
};

void panel(ImDrawList& dl) {
  dl.AddRectFilled(ImVec2(10, 10), ImVec2(120, 40), IM_COL32(30, 100, 200, 240), 6.0f);
  dl.AddText(ImVec2(16, 16), IM_COL32_WHITE, "Comprar");
}

TEST(UiDrawRecord, AFrameIsTheSameAsTheLastOnlyWhenItDrawsExactlyWhatTheLastDrew) {
  struct Change {
    const char* what;
    std::function<void(ImDrawList&)> draw;
    int settling = 0;  // frames it takes to stay the same: a new window is focused a frame late
  };
  const std::vector<Change> changes{
      {"a colour",
       [](ImDrawList& dl) {
         dl.AddRectFilled(ImVec2(10, 10), ImVec2(120, 40), IM_COL32(30, 100, 201, 240), 6.0f);
         dl.AddText(ImVec2(16, 16), IM_COL32_WHITE, "Comprar");
       }},
      {"a place",
       [](ImDrawList& dl) {
         dl.AddRectFilled(ImVec2(10, 11), ImVec2(120, 41), IM_COL32(30, 100, 200, 240), 6.0f);
         dl.AddText(ImVec2(16, 17), IM_COL32_WHITE, "Comprar");
       }},
      {"a word",
       [](ImDrawList& dl) {
         dl.AddRectFilled(ImVec2(10, 10), ImVec2(120, 40), IM_COL32(30, 100, 200, 240), 6.0f);
         dl.AddText(ImVec2(16, 16), IM_COL32_WHITE, "Vender!");
       }},
      {"a texture",
       [](ImDrawList& dl) {
         panel(dl);
         dl.AddImage(reinterpret_cast<ImTextureID>(std::uintptr_t{7}), ImVec2(0, 0), ImVec2(8, 8));
       }},
      {"another texture in the same place",
       [](ImDrawList& dl) {
         panel(dl);
         dl.AddImage(reinterpret_cast<ImTextureID>(std::uintptr_t{8}), ImVec2(0, 0), ImVec2(8, 8));
       }},
      {"a clip rectangle",
       [](ImDrawList& dl) {
         dl.PushClipRect(ImVec2(0, 0), ImVec2(100, 100));
         panel(dl);
         dl.PopClipRect();
       }},
      {"a window of ImGui's, a draw list of its own",
       [](ImDrawList& dl) {
         panel(dl);
         // Of a size given, so that ImGui shows it the first frame it is asked for.
         ImGui::SetNextWindowPos(ImVec2(150, 20));
         ImGui::SetNextWindowSize(ImVec2(100, 60));
         ImGui::Begin("Janela");
         ImGui::TextUnformatted("Olá");
         ImGui::End();
       },
       1},
  };
  Frames frames(ImVec2(320, 180));
  UiDrawRecord record;
  EXPECT_FALSE(record.sameAsLast(frames.frame(panel))) << "the first frame has nothing before it";
  EXPECT_TRUE(record.sameAsLast(frames.frame(panel)));
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    EXPECT_FALSE(record.sameAsLast(frames.frame(change.draw)));
    for (int i = 0; i < change.settling; ++i) record.sameAsLast(frames.frame(change.draw));
    EXPECT_TRUE(record.sameAsLast(frames.frame(change.draw)));
    EXPECT_FALSE(record.sameAsLast(frames.frame(panel))) << "and back";
    EXPECT_TRUE(record.sameAsLast(frames.frame(panel)));
  }
}

TEST(UiDrawRecord, AFrameThatCallsBackIsNeverTheSameAndNeitherIsTheOneAfterIt) {
  const auto calling = [](ImDrawList& dl) {
    panel(dl);
    dl.AddCallback([](const ImDrawList*, const ImDrawCmd*) {}, nullptr);
  };
  Frames frames(ImVec2(320, 180));
  UiDrawRecord record;
  record.sameAsLast(frames.frame(calling));
  EXPECT_FALSE(record.sameAsLast(frames.frame(calling)));
  EXPECT_FALSE(record.sameAsLast(frames.frame(panel)));
  EXPECT_TRUE(record.sameAsLast(frames.frame(panel)));
}

TEST(UiDrawRecord, ADisplayOfAnotherSizeIsAChange) {
  Frames frames(ImVec2(320, 180));
  UiDrawRecord record;
  record.sameAsLast(frames.frame(panel));
  ImGui::GetIO().DisplaySize = ImVec2(640, 360);
  EXPECT_FALSE(record.sameAsLast(frames.frame(panel)));
  ImGui::GetIO().DisplayFramebufferScale = ImVec2(2, 2);
  EXPECT_FALSE(record.sameAsLast(frames.frame(panel)));
  EXPECT_TRUE(record.sameAsLast(frames.frame(panel)));
}

// A 200 x 130 framebuffer in cells of 64: four columns (the last 8 pixels wide) and three rows
// (the last 2 pixels high).
TEST(UiCoverage, TheCellsATriangleReachesWithinItsClipAreCoveredAndJoinedAlongEachRow) {
  struct Case {
    const char* what;
    std::function<void(ImDrawList&)> draw;
    std::vector<PixelRect> cells;
  };
  const auto big = [](ImDrawList& dl) {
    dl.AddTriangleFilled(ImVec2(10, 10), ImVec2(190, 10), ImVec2(10, 120), IM_COL32_WHITE);
  };
  const std::vector<Case> cases{
      {"nothing drawn", [](ImDrawList&) {}, {}},
      {"a triangle over cells that hold none of its corners",
       big,
       {{0, 0, 192, 64}, {0, 64, 192, 64}}},
      {"the same triangle clipped to the first column",
       [&big](ImDrawList& dl) {
         dl.PushClipRect(ImVec2(0, 0), ImVec2(60, 130));
         big(dl);
         dl.PopClipRect();
       },
       {{0, 0, 64, 64}, {0, 64, 64, 64}}},
      {"a corner cut by the framebuffer's edges",
       [](ImDrawList& dl) { dl.AddRectFilled(ImVec2(195, 128), ImVec2(200, 130), IM_COL32_WHITE); },
       {{192, 128, 8, 2}}},
      {"two apart in a row, and one reaching past the edge",
       [](ImDrawList& dl) {
         dl.AddRectFilled(ImVec2(2, 70), ImVec2(20, 80), IM_COL32_WHITE);
         dl.AddRectFilled(ImVec2(130, 70), ImVec2(400, 80), IM_COL32_WHITE);
       },
       {{0, 64, 64, 64}, {128, 64, 72, 64}}},
      {"an edge on a cell's border reaches no further",
       [](ImDrawList& dl) { dl.AddRectFilled(ImVec2(64, 0), ImVec2(128, 64), IM_COL32_WHITE); },
       {{64, 0, 64, 64}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Frames frames(ImVec2(200, 130));
    EXPECT_EQ(coveredCells(frames.frame(c.draw), 200, 130, 64), c.cells);
  }
}

TEST(UiCoverage, CellsAreInFramebufferPixelsOnAHighDensityScreen) {
  // Drawn at (40, 40) to (50, 50) of a display of 100 x 65 at twice its pixels: (80, 80) to
  // (100, 100) of the framebuffer.
  Frames frames(ImVec2(100, 65), ImVec2(2, 2));
  const ImDrawData& data = frames.frame(
      [](ImDrawList& dl) { dl.AddRectFilled(ImVec2(40, 40), ImVec2(50, 50), IM_COL32_WHITE); });
  EXPECT_THAT(coveredCells(data, 200, 130, 64), ElementsAre(PixelRect{64, 64, 64, 64}));
  EXPECT_THAT(coveredCells(data, 0, 130, 64), IsEmpty());
}

}  // namespace
}  // namespace rodovia::ui
