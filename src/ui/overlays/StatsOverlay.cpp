#include "ui/overlays/StatsOverlay.h"

#include <imgui.h>

#include <cfloat>
#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace rodovia::ui {
namespace {

__attribute__((format(printf, 1, 2))) std::string formatted(const char* format, ...) {
  char line[128];
  std::va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  return line;
}

}  // namespace

std::vector<std::string> statsLines(const RecentFrames& recent) {
  return {
      formatted("frame %.2f ms median, %.2f ms p99", recent.medianMs, recent.p99Ms),
      formatted("game %.2f ms", recent.gameMs),
      formatted("draw calls %d world, %d UI", recent.drawCalls, recent.uiCalls),
      formatted("%zu frames in %.0f ms", recent.frames, recent.spanMs),
  };
}

bool StatsOverlay::handleEvent(const InputEvent& event) {
  if (event.kind != InputEvent::Kind::KeyDown || event.key != Key::F3) return false;
  // A held key repeats: only the press itself switches.
  if (!event.repeat) shown_ = !shown_;
  return true;
}

ScreenRect statsRect(int widthPx, int heightPx) {
  return placeRect(Anchor::TopRight, kStatsRect, widthPx, heightPx);
}

void StatsOverlay::addDrawnRects(std::vector<ScreenRect>& out) const {
  if (shown_ && width_ > 0) out.push_back(statsRect(width_, height_));
}

void StatsOverlay::draw(int width, int height) {
  width_ = width;
  height_ = height;
  if (!shown_) return;
  const ScreenRect r = statsRect(width, height);
  const std::vector<std::string> lines = statsLines(recent_());
  ImFont* font = ImGui::GetFont();
  // The lines as large as the rect lets them be, a little room around them.
  const float pad = r.h * 0.06f;
  float size = (r.h - 2.0f * pad) / static_cast<float>(lines.size());
  for (const std::string& line : lines) {
    const float wide = font->CalcTextSizeA(size, FLT_MAX, 0.0f, line.c_str()).x;
    if (wide > r.w - 2.0f * pad) size *= (r.w - 2.0f * pad) / wide;
  }
  ImDrawList& dl = *ImGui::GetForegroundDrawList();
  dl.AddRectFilled(ImVec2(r.x, r.y), ImVec2(r.x + r.w, r.y + r.h), IM_COL32(0, 0, 0, 166), 4.0f);
  float y = r.y + pad;
  for (const std::string& line : lines) {
    dl.AddText(font, size, ImVec2(std::round(r.x + pad), std::round(y)), IM_COL32_WHITE,
               line.c_str());
    y += size;
  }
}

}  // namespace rodovia::ui
