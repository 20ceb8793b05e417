#include "ui/overlays/StatsOverlay.h"

#include <imgui.h>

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

void StatsOverlay::draw(int /*width*/, int /*height*/) {
  if (!shown_) return;
  constexpr ImGuiWindowFlags kFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoInputs |
                                      ImGuiWindowFlags_AlwaysAutoResize |
                                      ImGuiWindowFlags_NoSavedSettings |
                                      ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
  // The top-right corner, where the game's own panels are not; in ImGui's units, which are the
  // window's points rather than its drawable pixels.
  ImGui::SetNextWindowPos(ImVec2(ImGui::GetIO().DisplaySize.x - 8.0f, 8.0f), ImGuiCond_Always,
                          ImVec2(1.0f, 0.0f));
  ImGui::SetNextWindowBgAlpha(0.65f);
  if (ImGui::Begin("##frame-stats", nullptr, kFlags)) {
    for (const std::string& line : statsLines(recent_())) ImGui::TextUnformatted(line.c_str());
  }
  ImGui::End();
}

}  // namespace rodovia::ui
