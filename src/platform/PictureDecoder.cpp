#include "platform/PictureDecoder.h"

#include <png.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <new>

namespace rodovia {
namespace {

std::string sizeRefusal(std::int64_t width, std::int64_t height, const PictureLimits& limits) {
  return "the picture is " + std::to_string(width) + " x " + std::to_string(height) +
         " pixels; at most " + std::to_string(limits.maxSide) + " on a side and " +
         std::to_string(limits.maxPixels) + " in all are decoded";
}

bool withinLimits(std::int64_t width, std::int64_t height, const PictureLimits& limits) {
  // Both sides are bounded before they are multiplied, so the 64-bit product cannot overflow. With
  // the defaults, 8192 x 8192 passes the side checks but fails on its 67108864 pixels.
  return width > 0 && height > 0 && width <= limits.maxSide && height <= limits.maxSide &&
         width * height <= limits.maxPixels;
}

// libpng's simplified interface keeps its error handling (setjmp) inside the library, so no
// jump crosses our frames.
class PngReader {
 public:
  PngReader() {
    std::memset(&image_, 0, sizeof image_);
    image_.version = PNG_IMAGE_VERSION;
  }
  ~PngReader() { png_image_free(&image_); }
  PngReader(const PngReader&) = delete;
  PngReader& operator=(const PngReader&) = delete;
  png_image& image() { return image_; }

 private:
  png_image image_;
};

std::variant<Image, std::string> decodePng(std::span<const std::uint8_t> bytes,
                                           const PictureLimits& limits) {
  PngReader reader;
  png_image& image = reader.image();
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
    return std::string("not a readable PNG: ") + image.message;
  if (!withinLimits(image.width, image.height, limits))
    return sizeRefusal(image.width, image.height, limits);
  image.format = PNG_FORMAT_RGBA;
  Image out;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr))
    return std::string("not a readable PNG: ") + image.message;
  return out;
}

class JpegDecompressor {
 public:
  JpegDecompressor() : handle_(tjInitDecompress()) {}
  ~JpegDecompressor() {
    if (handle_ != nullptr) tjDestroy(handle_);
  }
  JpegDecompressor(const JpegDecompressor&) = delete;
  JpegDecompressor& operator=(const JpegDecompressor&) = delete;
  tjhandle get() const { return handle_; }

 private:
  tjhandle handle_;
};

std::variant<Image, std::string> decodeJpeg(std::span<const std::uint8_t> bytes,
                                            const PictureLimits& limits) {
  JpegDecompressor jpeg;
  if (jpeg.get() == nullptr) return std::string("cannot start the JPEG decoder");
  // The decoder's size arguments are unsigned long and int.
  if (bytes.size() > std::numeric_limits<unsigned long>::max())
    return std::string("the JPEG is too long");
  int width = 0, height = 0, subsampling = 0, colorspace = 0;
  if (tjDecompressHeader3(jpeg.get(), bytes.data(), static_cast<unsigned long>(bytes.size()),
                          &width, &height, &subsampling, &colorspace) != 0)
    return std::string("not a readable JPEG: ") + tjGetErrorStr2(jpeg.get());
  if (width <= 0 || height <= 0) return std::string("not a readable JPEG: it holds no picture");
  if (!withinLimits(width, height, limits)) return sizeRefusal(width, height, limits);
  Image out;
  out.width = width;
  out.height = height;
  out.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  // A progressive JPEG may hold thousands of scans, each a pass over the whole picture.
  const int rc = tjDecompress2(jpeg.get(), bytes.data(), static_cast<unsigned long>(bytes.size()),
                               out.rgba.data(), width, 0, height, TJPF_RGBA, TJFLAG_LIMITSCANS);
  // A warning (a truncated file, say) still leaves a whole picture, as browsers show it.
  if (rc != 0 && tjGetErrorCode(jpeg.get()) != TJERR_WARNING)
    return std::string("not a readable JPEG: ") + tjGetErrorStr2(jpeg.get());
  return out;
}

}  // namespace

std::variant<Image, std::string> decodePicture(std::span<const std::uint8_t> bytes,
                                               const PictureLimits& limits) {
  static constexpr std::uint8_t kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  static constexpr std::uint8_t kJpeg[] = {0xff, 0xd8, 0xff};
  try {
    if (bytes.size() >= sizeof kPng && std::equal(std::begin(kPng), std::end(kPng), bytes.begin()))
      return decodePng(bytes, limits);
    if (bytes.size() >= sizeof kJpeg &&
        std::equal(std::begin(kJpeg), std::end(kJpeg), bytes.begin()))
      return decodeJpeg(bytes, limits);
  } catch (const std::bad_alloc&) {
    return std::string("out of memory for the picture");
  }
  return std::string("not a PNG or JPEG picture");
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
  // Also catches a file that could not be opened or has shrunk since it was measured.
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
    return "cannot read " + file.string();
  return decodePicture(bytes, limits);
}

}  // namespace rodovia
