#pragma once
// The picture in the window's back buffer, for --screenshot: read before the buffers are
// swapped, its rows turned top side up, written as PNG (stb_image_write: our own pictures only).

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace rodovia::desktop {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // rows from the top
};

// What is in the bound framebuffer now, `width` x `height` pixels from its bottom-left corner.
Picture readFramebuffer(int width, int height);
// Rows from the bottom (as OpenGL reads them) to rows from the top, in place.
void flipRows(Picture& picture);
// An error text, or empty.
std::string writePng(const Picture& picture, const std::filesystem::path& file);

}  // namespace rodovia::desktop
