#pragma once
// Where in the window a frame's UI may draw: the window cut into square cells, and the cells
// that some triangle of the UI (its bounds, within its command's clip rectangle) reaches.
// Laying the UI's picture over the world only there spares the rest of the window a blend that
// would change nothing.

#include <vector>

struct ImDrawData;

namespace rodovia::ui {

// Pixels of the framebuffer, from its top-left corner.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const PixelRect&) const = default;
};

// The cells of `cell` x `cell` pixels of a `width` x `height` framebuffer that `data` reaches,
// each row's neighbouring cells joined into one rectangle, rows from the top; cut to the
// framebuffer at its right and bottom edges.
std::vector<PixelRect> coveredCells(const ImDrawData& data, int width, int height, int cell);

}  // namespace rodovia::ui
