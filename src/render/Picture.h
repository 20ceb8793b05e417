#pragma once
// A picture of the window, for --screenshot: read back by the renderer before the buffers are
// swapped (WorldRenderer::readPixels), its rows turned top side up, written as PNG
// (stb_image_write: our own pictures only).

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace rodovia::render {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // rows from the top
};

// Rows from the bottom (as OpenGL reads them) to rows from the top, in place.
void flipRows(Picture& picture);
// An error text, or empty.
std::string writePng(const Picture& picture, const std::filesystem::path& file);

}  // namespace rodovia::render
