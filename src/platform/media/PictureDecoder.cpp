#include "platform/media/PictureDecoder.h"

#include <algorithm>
#include <fstream>
#include <new>

#include "platform/media/PictureFormats.h"

namespace rodovia {
namespace picture {

bool withinLimits(std::int64_t width, std::int64_t height, const PictureLimits& limits) {
  return width > 0 && height > 0 && width <= limits.maxSide && height <= limits.maxSide &&
         width * height <= limits.maxPixels;
}

std::string sizeRefusal(std::int64_t width, std::int64_t height, const PictureLimits& limits) {
  return "the picture is " + std::to_string(width) + " x " + std::to_string(height) +
         " pixels; at most " + std::to_string(limits.maxSide) + " on a side and " +
         std::to_string(limits.maxPixels) + " in all are decoded";
}

std::string budgetRefusal(const DecodeBudget& budget) {
  const std::size_t limit = budget.limit();
  const std::string amount = limit % (1u << 20) == 0 ? std::to_string(limit >> 20) + " MiB"
                                                     : std::to_string(limit) + " bytes";
  return "the picture needs more than " + amount + " of memory to decode";
}

std::string tooShortRefusal(std::int64_t width, std::int64_t height) {
  return "the file is too short to hold a " + std::to_string(width) + " x " +
         std::to_string(height) + " picture";
}

}  // namespace picture

std::variant<Image, std::string> decodePicture(std::span<const std::uint8_t> bytes,
                                               const PictureLimits& limits, DecodeMeter* meter) {
  static constexpr std::uint8_t kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  static constexpr std::uint8_t kJpeg[] = {0xff, 0xd8, 0xff};
  DecodeBudget budget(limits.maxDecodeBytes);
  std::variant<Image, std::string> decoded = std::string("not a PNG or JPEG picture");
  try {
    if (bytes.size() >= sizeof kPng && std::equal(std::begin(kPng), std::end(kPng), bytes.begin()))
      decoded = picture::decodePng(bytes, limits, budget);
    else if (bytes.size() >= sizeof kJpeg &&
             std::equal(std::begin(kJpeg), std::end(kJpeg), bytes.begin()))
      decoded = picture::decodeJpeg(bytes, limits, budget);
  } catch (const std::bad_alloc&) {
    decoded = std::string("out of memory for the picture");
  }
  if (meter != nullptr) meter->peakBytes = budget.peak();
  return decoded;
}

std::variant<Image, std::string> readPictureFile(const std::filesystem::path& file,
                                                 const PictureLimits& limits) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) return "cannot read " + file.string() + ": " + ec.message();
  if (size > limits.maxFileBytes)
    return file.string() + " is " + std::to_string(size) + " bytes; a picture may be at most " +
           std::to_string(limits.maxFileBytes);
  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
    return "cannot read " + file.string();
  return decodePicture(bytes, limits);
}

}  // namespace rodovia
