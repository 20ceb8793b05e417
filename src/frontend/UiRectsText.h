#pragma once
// The text of `play --ui-rects FILE`: every clickable element's window rectangle by its path, one
// a line, as JSON ({"MainMenu/Controls/ChooseCar1": [x, y, w, h], ...}). A path comes from a
// scene's names or the file picker's folder, and neither need be UTF-8: bytes that are not are
// written as U+FFFD, so that the file is always valid JSON and writing it never ends the game.

#include <string>

#include "ui/Overlay.h"

namespace rodovia::frontend {

std::string uiRectsText(const ui::Overlay::Rects& rects);

}  // namespace rodovia::frontend
