// Block-compressed pixels unpacked for the graphics card: both palettes of a DXT1 block, sizes
// that are not whole blocks, and the zeroed blocks of a new texture, which are black.

#include <array>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "render/TextureUnpack.h"

namespace rodovia::render {
namespace {

using Pixel = std::array<std::uint8_t, 4>;

Pixel pixel(const std::vector<std::uint8_t>& rgba, int width, int x, int y) {
  const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
  return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

// A block of two RGB565 colours and sixteen 2-bit indices, row by row from the top left.
std::vector<std::uint8_t> block(std::uint16_t c0, std::uint16_t c1,
                                const std::array<int, 16>& indices) {
  std::uint32_t bits = 0;
  for (int i = 0; i < 16; ++i) bits |= static_cast<std::uint32_t>(indices[i]) << (2 * i);
  return {static_cast<std::uint8_t>(c0 & 0xff),  static_cast<std::uint8_t>(c0 >> 8),
          static_cast<std::uint8_t>(c1 & 0xff),  static_cast<std::uint8_t>(c1 >> 8),
          static_cast<std::uint8_t>(bits),       static_cast<std::uint8_t>(bits >> 8),
          static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
}

constexpr std::uint16_t kRed = 0xf800, kBlue = 0x001f;

TEST(TextureUnpack, FourColourBlocksMixTheirTwoColoursInThirds) {
  const auto rgba = unpackDxt1(4, 4, block(kRed, kBlue, {0, 1, 2, 3}));  // red > blue: 4 colours
  EXPECT_EQ(pixel(rgba, 4, 0, 0), (Pixel{255, 0, 0, 255}));
  EXPECT_EQ(pixel(rgba, 4, 1, 0), (Pixel{0, 0, 255, 255}));
  EXPECT_EQ(pixel(rgba, 4, 2, 0), (Pixel{170, 0, 85, 255}));
  EXPECT_EQ(pixel(rgba, 4, 3, 0), (Pixel{85, 0, 170, 255}));
  EXPECT_EQ(pixel(rgba, 4, 0, 3), (Pixel{255, 0, 0, 255})) << "index 0 is the first colour";
}

TEST(TextureUnpack, ThreeColourBlocksHaveAHalfwayColourAndTransparentBlack) {
  const auto rgba = unpackDxt1(4, 4, block(kBlue, kRed, {0, 1, 2, 3}));  // blue < red: 3 colours
  EXPECT_EQ(pixel(rgba, 4, 0, 0), (Pixel{0, 0, 255, 255}));
  EXPECT_EQ(pixel(rgba, 4, 1, 0), (Pixel{255, 0, 0, 255}));
  EXPECT_EQ(pixel(rgba, 4, 2, 0), (Pixel{127, 0, 127, 255}));
  EXPECT_EQ(pixel(rgba, 4, 3, 0), (Pixel{0, 0, 0, 0}));
}

TEST(TextureUnpack, PartBlocksAtTheEdgesAndZeroedBlocksUnpack) {
  // 5 x 3 pixels take two blocks across and one down.
  std::vector<std::uint8_t> blocks = block(kRed, kBlue, {});
  const std::vector<std::uint8_t> second = block(kBlue, kRed, {1, 1, 1, 1, 1, 1, 1, 1});
  blocks.insert(blocks.end(), second.begin(), second.end());
  const auto rgba = unpackDxt1(5, 3, blocks);
  ASSERT_EQ(rgba.size(), 5u * 3u * 4u);
  EXPECT_EQ(pixel(rgba, 5, 3, 2), (Pixel{255, 0, 0, 255}));
  EXPECT_EQ(pixel(rgba, 5, 4, 0), (Pixel{255, 0, 0, 255})) << "the second block's index 1";
  EXPECT_EQ(pixel(rgba, 5, 4, 2), (Pixel{0, 0, 255, 255})) << "its index 0";
  // What a new texture holds: zeroed blocks, all black.
  const auto zeroed = unpackDxt1(8, 8, std::vector<std::uint8_t>(32, 0));
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(pixel(zeroed, 8, x, y), (Pixel{0, 0, 0, 255}));
  // Too few bytes for the size: nothing is read past them.
  EXPECT_EQ(unpackDxt1(8, 8, blocks).size(), 8u * 8u * 4u);
}

}  // namespace
}  // namespace rodovia::render
