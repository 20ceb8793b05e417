// A picture from the network: whatever it claims, a decoded picture has the size its own header
// gives, within the pixel cap, with four bytes a pixel, and the decode holds no more memory than
// its budget (libFuzzer's -malloc_limit_mb catches a single allocation past it too).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <utility>

#include "platform/media/PictureDecoder.h"

namespace {

std::uint32_t bigEndian32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}
std::uint32_t bigEndian16(const std::uint8_t* p) {
  return std::uint32_t{p[0]} << 8 | p[1];
}

// The width and height a PNG's IHDR or a JPEG's first frame header gives, read here without
// the decoders; nullopt when this simple reading cannot tell.
std::optional<std::pair<std::uint32_t, std::uint32_t>> headerSize(std::span<const std::uint8_t> b) {
  if (b.size() >= 24 && b[0] == 0x89 && b[1] == 'P' && b[2] == 'N' && b[3] == 'G' && b[12] == 'I' &&
      b[13] == 'H' && b[14] == 'D' && b[15] == 'R')
    return std::pair{bigEndian32(&b[16]), bigEndian32(&b[20])};
  if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return std::nullopt;
  // JPEG segments up to the first start of frame (SOF0..SOF15 but DHT, JPG and DAC).
  std::size_t at = 2;
  while (at + 4 <= b.size()) {
    if (b[at] != 0xFF) return std::nullopt;
    const std::uint8_t marker = b[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
      at += 2;
      continue;
    }
    const std::size_t length = bigEndian16(&b[at + 2]);
    const bool frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (at + 9 > b.size()) return std::nullopt;
      return std::pair{bigEndian16(&b[at + 7]), bigEndian16(&b[at + 5])};
    }
    if (marker == 0xDA || length < 2) return std::nullopt;  // scan data before a frame header
    at += 2 + length;
  }
  return std::nullopt;
}

void require(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace rodovia;
  PictureLimits limits;
  limits.maxSide = 4096;
  limits.maxPixels = 4'000'000;
  limits.maxDecodeBytes = 96u << 20;
  DecodeMeter meter;
  const std::span<const std::uint8_t> bytes(data, size);
  auto decoded = decodePicture(bytes, limits, &meter);
  require(meter.peakBytes <= limits.maxDecodeBytes);
  const auto* image = std::get_if<Image>(&decoded);
  if (image == nullptr) return 0;
  require(image->width > 0 && image->height > 0 && image->width <= limits.maxSide &&
          image->height <= limits.maxSide &&
          std::int64_t{image->width} * image->height <= limits.maxPixels);
  require(image->rgba.size() ==
          static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height) * 4);
  if (const auto header = headerSize(bytes))
    require(header->first == static_cast<std::uint32_t>(image->width) &&
            header->second == static_cast<std::uint32_t>(image->height));
  return 0;
}
