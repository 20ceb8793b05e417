// Dear ImGui's frame, begun for the frame loop, which does not see ImGui itself.

#include <imgui.h>

#include "ui/UiRenderer.h"

namespace rodovia::ui {

void beginUiFrame() {
  ImGui::NewFrame();
}

}  // namespace rodovia::ui
