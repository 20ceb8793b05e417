#pragma once
// Block-compressed (DXT1) pixels unpacked to RGBA, which every OpenGL ES 3.0 device can sample.

#include <cstdint>
#include <span>
#include <vector>

namespace rodovia::render {

// RGBA, 4 bytes a pixel, rows from the top, of DXT1 blocks of 4 x 4 pixels (8 bytes each).
std::vector<std::uint8_t> unpackDxt1(int width, int height, std::span<const std::uint8_t> blocks);

}  // namespace rodovia::render
