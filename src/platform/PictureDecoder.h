#pragma once
// Decodes pictures that come from outside (the network, asset files) with libpng and
// libjpeg-turbo. The size is read from the header and checked before any pixel is allocated, so
// a small file that claims a huge picture costs nothing.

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
};

// A PNG or JPEG (told apart by their signatures) as RGBA, or why not.
std::variant<Image, std::string> decodePicture(std::span<const std::uint8_t> bytes,
                                               const PictureLimits& limits = {});

// The same for a file, which may be at most limits.maxFileBytes long.
std::variant<Image, std::string> readPictureFile(const std::filesystem::path& file,
                                                 const PictureLimits& limits = {});

}  // namespace rodovia
