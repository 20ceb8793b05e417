#include "render/TextureUnpack.h"

#include <array>

namespace rodovia::render {
namespace {

std::array<std::uint8_t, 4> rgb565(std::uint16_t c) {
  const int r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
  return {static_cast<std::uint8_t>((r * 255 + 15) / 31),
          static_cast<std::uint8_t>((g * 255 + 31) / 63),
          static_cast<std::uint8_t>((b * 255 + 15) / 31), 255};
}

std::array<std::uint8_t, 4> mix(const std::array<std::uint8_t, 4>& a,
                                const std::array<std::uint8_t, 4>& b, int wa, int wb) {
  std::array<std::uint8_t, 4> out{};
  for (int k = 0; k < 3; ++k)
    out[k] = static_cast<std::uint8_t>((a[k] * wa + b[k] * wb) / (wa + wb));
  out[3] = 255;
  return out;
}

}  // namespace

std::vector<std::uint8_t> unpackDxt1(int width, int height, std::span<const std::uint8_t> blocks) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 0);
  const int across = (width + 3) / 4;
  const int down = (height + 3) / 4;
  if (blocks.size() < static_cast<std::size_t>(across) * down * 8) return rgba;
  for (int by = 0; by < down; ++by)
    for (int bx = 0; bx < across; ++bx) {
      const std::uint8_t* b = blocks.data() + (static_cast<std::size_t>(by) * across + bx) * 8;
      const auto c0 = static_cast<std::uint16_t>(b[0] | (b[1] << 8));
      const auto c1 = static_cast<std::uint16_t>(b[2] | (b[3] << 8));
      std::array<std::array<std::uint8_t, 4>, 4> palette{rgb565(c0), rgb565(c1), {}, {}};
      if (c0 > c1) {
        palette[2] = mix(palette[0], palette[1], 2, 1);
        palette[3] = mix(palette[0], palette[1], 1, 2);
      } else {
        palette[2] = mix(palette[0], palette[1], 1, 1);
        palette[3] = {0, 0, 0, 0};  // transparent black
      }
      const std::uint32_t bits = b[4] | (b[5] << 8) | (b[6] << 16) | (std::uint32_t{b[7]} << 24);
      for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
          const int px = bx * 4 + x, py = by * 4 + y;
          if (px >= width || py >= height) continue;
          const auto& c = palette[(bits >> (2 * (y * 4 + x))) & 3];
          std::uint8_t* out = rgba.data() + (static_cast<std::size_t>(py) * width + px) * 4;
          for (int k = 0; k < 4; ++k) out[k] = c[k];
        }
    }
  return rgba;
}

}  // namespace rodovia::render
