#pragma once
// A red panel along the bottom of the window with lines of problems (a scene file that was not
// reloaded, and why), growing upwards with its lines; it takes no input and is drawn only when
// there are lines.

#include <string>
#include <vector>

namespace rodovia::ui {

// Inside the frame's Dear ImGui frame; `width` and `height` are the drawable pixels.
void drawProblemPanel(const std::vector<std::string>& lines, int width, int height);

}  // namespace rodovia::ui
