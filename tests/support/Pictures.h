#pragma once
// Pictures made in memory for tests: real PNG and JPEG files of a size and colour, and hostile
// ones: a PNG whose header claims a size that its data does not hold, chunks that claim more
// than the file has, JPEGs of many markers or scans.

#include <cstdint>
#include <vector>

namespace rodovia::test {

// Every pixel is `rgba`.
std::vector<std::uint8_t> pngPicture(int width, int height, std::uint32_t rgba = 0x336699ff);
std::vector<std::uint8_t> jpegPicture(int width, int height);
// A well-formed PNG signature, header and one tiny data chunk, for a picture of that size.
std::vector<std::uint8_t> pngHeaderClaiming(std::uint32_t width, std::uint32_t height);

// One PNG chunk: length, type, data and CRC.
std::vector<std::uint8_t> pngChunk(const char* type, const std::vector<std::uint8_t>& data);
// `png` with `chunks` (whole chunks, or anything at all) placed right after its header chunk.
std::vector<std::uint8_t> afterPngHeader(std::vector<std::uint8_t> png,
                                         const std::vector<std::uint8_t>& chunks);
// An 8 x 8 PNG's signature and header, then a chunk of `type` whose length field says `length`
// and which holds `present` bytes before the file ends.
std::vector<std::uint8_t> pngClaimingChunk(const char* type, std::uint32_t length,
                                           std::size_t present);
// zlib's compression of `bytes` zero bytes.
std::vector<std::uint8_t> deflatedZeros(std::size_t bytes);

enum class JpegKind { Baseline, Progressive };
std::vector<std::uint8_t> jpegPicture(int width, int height, JpegKind kind);
// A CMYK JPEG (stored YCCK, with Adobe's marker) whose every pixel holds `cmyk` as Adobe's
// programs store it: inverted, 255 meaning no ink.
std::vector<std::uint8_t> cmykJpegPicture(int width, int height, std::uint32_t cmyk);
// `jpeg` with `count` comment markers before its first frame.
std::vector<std::uint8_t> withJpegComments(std::vector<std::uint8_t> jpeg, int count);
// A progressive `jpeg` with its last scan given `extra` more times before its end.
std::vector<std::uint8_t> withLastScanRepeated(std::vector<std::uint8_t> jpeg, int extra);

}  // namespace rodovia::test
