#pragma once
// Decodes pictures that come from outside (the network, asset files) with libpng and
// libjpeg-turbo. The size is read from the header and checked before any pixel is allocated, and
// against what the file can hold, so a small file that claims a huge picture costs nothing.
// Everything one decode holds at once, the pixels and the decoder's own memory, stays within
// maxDecodeBytes: a PNG's chunks cost nothing but their reading whatever length they claim (the
// ancillary ones are skipped), and a JPEG is charged what its layout needs before it is decoded
// (at most 1000 markers before the picture, 500 scans). CMYK JPEGs come out in RGB.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <variant>

#include "host/Texture.h"

namespace rodovia {

struct PictureLimits {
  int maxSide = 8192;                       // pixels on either side
  std::int64_t maxPixels = 32'000'000;      // width x height
  std::uintmax_t maxFileBytes = 16u << 20;  // for pictures read from files
  // Pixels and decoder together: a picture at the pixel cap, and a progressive JPEG's
  // coefficients of 4:2:0 pictures near it.
  std::size_t maxDecodeBytes = 256u << 20;
};

// What a decode took: the most memory it held at once.
struct DecodeMeter {
  std::size_t peakBytes = 0;
};

// A PNG or JPEG (told apart by their signatures) as RGBA, or why not.
std::variant<Image, std::string> decodePicture(std::span<const std::uint8_t> bytes,
                                               const PictureLimits& limits = {},
                                               DecodeMeter* meter = nullptr);

// The same for a file, which may be at most limits.maxFileBytes long.
std::variant<Image, std::string> readPictureFile(const std::filesystem::path& file,
                                                 const PictureLimits& limits = {});

}  // namespace rodovia
