#include "ui/UiCoverage.h"

#include <algorithm>
#include <cmath>

#include <imgui.h>

namespace rodovia::ui {

std::vector<PixelRect> coveredCells(const ImDrawData& data, int width, int height, int cell) {
  std::vector<PixelRect> runs;
  if (width <= 0 || height <= 0 || cell <= 0) return runs;
  const int columns = (width + cell - 1) / cell;
  const int rows = (height + cell - 1) / cell;
  std::vector<bool> covered(static_cast<std::size_t>(columns * rows), false);
  const ImVec2 origin = data.DisplayPos;
  const ImVec2 scale = data.FramebufferScale;

  // Marks the cells under the framebuffer pixels that [x0, x1) x [y0, y1) touches.
  const auto mark = [&](float x0, float y0, float x1, float y1) {
    x0 = std::max(x0, 0.0f);
    y0 = std::max(y0, 0.0f);
    x1 = std::min(x1, static_cast<float>(width));
    y1 = std::min(y1, static_cast<float>(height));
    if (x1 <= x0 || y1 <= y0) return;
    const int c0 = static_cast<int>(x0) / cell;
    const int c1 = (static_cast<int>(std::ceil(x1)) - 1) / cell;
    const int r0 = static_cast<int>(y0) / cell;
    const int r1 = (static_cast<int>(std::ceil(y1)) - 1) / cell;
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) covered[static_cast<std::size_t>(r * columns + c)] = true;
  };

  for (int l = 0; l < data.CmdListsCount; ++l) {
    const ImDrawList& list = *data.CmdLists[l];
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
      if (cmd.UserCallback != nullptr) continue;
      const float clipX0 = (cmd.ClipRect.x - origin.x) * scale.x;
      const float clipY0 = (cmd.ClipRect.y - origin.y) * scale.y;
      const float clipX1 = (cmd.ClipRect.z - origin.x) * scale.x;
      const float clipY1 = (cmd.ClipRect.w - origin.y) * scale.y;
      for (unsigned i = 0; i + 2 < cmd.ElemCount; i += 3) {
        ImVec2 low(0.0f, 0.0f), high(0.0f, 0.0f);
        for (unsigned k = 0; k < 3; ++k) {
          const ImDrawIdx index = list.IdxBuffer[static_cast<int>(cmd.IdxOffset + i + k)];
          const ImVec2 p = list.VtxBuffer[static_cast<int>(cmd.VtxOffset + index)].pos;
          const ImVec2 at((p.x - origin.x) * scale.x, (p.y - origin.y) * scale.y);
          low = k == 0 ? at : ImVec2(std::min(low.x, at.x), std::min(low.y, at.y));
          high = k == 0 ? at : ImVec2(std::max(high.x, at.x), std::max(high.y, at.y));
        }
        mark(std::max(low.x, clipX0), std::max(low.y, clipY0), std::min(high.x, clipX1),
             std::min(high.y, clipY1));
      }
    }
  }

  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns;) {
      if (!covered[static_cast<std::size_t>(r * columns + c)]) {
        ++c;
        continue;
      }
      const int first = c;
      while (c < columns && covered[static_cast<std::size_t>(r * columns + c)]) ++c;
      const int x = first * cell;
      const int y = r * cell;
      runs.push_back({x, y, std::min(c * cell, width) - x, std::min(y + cell, height) - y});
    }
  }
  return runs;
}

}  // namespace rodovia::ui
