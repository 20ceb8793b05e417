#include "ui/overlays/ProblemPanel.h"

#include <imgui.h>

namespace rodovia::ui {

void drawProblemPanel(const std::vector<std::string>& text, int width, int height) {
  if (text.empty()) return;
  constexpr ImGuiWindowFlags kFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoInputs |
                                      ImGuiWindowFlags_AlwaysAutoResize |
                                      ImGuiWindowFlags_NoSavedSettings |
                                      ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
  const float margin = 8.0f;
  // Along the bottom edge, as wide as the window allows, growing upwards with its lines.
  ImGui::SetNextWindowPos(ImVec2(margin, static_cast<float>(height) - margin), ImGuiCond_Always,
                          ImVec2(0.0f, 1.0f));
  ImGui::SetNextWindowSizeConstraints(ImVec2(0.0f, 0.0f),
                                      ImVec2(static_cast<float>(width) - 2.0f * margin,
                                             static_cast<float>(height) - 2.0f * margin));
  ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0.45f, 0.05f, 0.05f, 0.88f));
  if (ImGui::Begin("##reload-problems", nullptr, kFlags)) {
    ImGui::PushTextWrapPos(static_cast<float>(width) - 4.0f * margin);
    for (const std::string& line : text) ImGui::TextUnformatted(line.c_str());
    ImGui::PopTextWrapPos();
  }
  ImGui::End();
  ImGui::PopStyleColor();
}

}  // namespace rodovia::ui
