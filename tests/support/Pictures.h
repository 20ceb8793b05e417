#pragma once
// Pictures made in memory for tests: real PNG and JPEG files of a size and colour, and a PNG
// whose header claims a size that its data does not hold.

#include <cstdint>
#include <vector>

namespace rodovia::test {

// Every pixel is `rgba`.
std::vector<std::uint8_t> pngPicture(int width, int height, std::uint32_t rgba = 0x336699ff);
std::vector<std::uint8_t> jpegPicture(int width, int height);
// A well-formed PNG signature, header and one tiny data chunk, for a picture of that size.
std::vector<std::uint8_t> pngHeaderClaiming(std::uint32_t width, std::uint32_t height);

}  // namespace rodovia::test
