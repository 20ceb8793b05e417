#include "support/Pictures.h"

#include <png.h>
#include <turbojpeg.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <string>

namespace rodovia::test {

std::vector<std::uint8_t> pngPicture(int width, int height, std::uint32_t rgba) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
  // The highest byte of `rgba` is red: 0x336699ff is stored as 33, 66, 99, ff, by shifts of 24,
  // 16, 8 and 0.
  for (std::size_t i = 0; i < pixels.size(); i += 4)
    for (int c = 0; c < 4; ++c) pixels[i + c] = static_cast<std::uint8_t>(rgba >> (24 - 8 * c));
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // With no buffer this call only works out the size; the second call writes the file. The row
  // stride of 0 means rows without padding.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr))
    throw std::runtime_error(std::string("png: ") + image.message);
  std::vector<std::uint8_t> out(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr))
    throw std::runtime_error(std::string("png: ") + image.message);
  // The second call sets `size` to the bytes it wrote, so the vector is cut to match.
  out.resize(size);
  return out;
}

namespace {

std::vector<std::uint8_t> compressJpeg(const std::vector<std::uint8_t>& pixels, int width,
                                       int height, int format, int subsampling, int quality,
                                       int flags) {
  tjhandle handle = tjInitCompress();
  unsigned char* jpeg = nullptr;
  unsigned long size = 0;
  // `jpeg` is null, so TurboJPEG allocates the buffer itself and tjFree() has to release it. The
  // result is copied and both resources are released before the throw below, so a failure frees
  // them too.
  const int rc = tjCompress2(handle, pixels.data(), width, 0, height, format, &jpeg, &size,
                             subsampling, quality, flags);
  std::vector<std::uint8_t> out;
  if (rc == 0) out.assign(jpeg, jpeg + size);
  tjFree(jpeg);
  tjDestroy(handle);
  if (rc != 0) throw std::runtime_error("jpeg: cannot compress");
  return out;
}

// Where each marker segment of a JPEG starts, up to its first scan's data.
struct JpegSegment {
  std::size_t at;
  std::uint8_t marker;
};
// Starts at 2, past the start-of-image marker. With `allScans` the walk goes on through the scan
// data to the end marker 0xd9; without it, it ends after the first scan's header.
std::vector<JpegSegment> jpegSegments(const std::vector<std::uint8_t>& jpeg, bool allScans) {
  std::vector<JpegSegment> out;
  std::size_t i = 2;
  while (i + 2 <= jpeg.size()) {
    if (jpeg[i] != 0xff) {  // entropy-coded data: find the next marker that is not a restart
      ++i;
      continue;
    }
    const std::uint8_t marker = jpeg[i + 1];
    // In scan data, ff 00 stands for a plain ff byte and d0 to d7 are restart markers, so both
    // bytes are skipped. For ff ff only one is skipped, because the second ff may begin a real
    // marker.
    if (marker == 0x00 || marker == 0xff || (marker >= 0xd0 && marker <= 0xd7)) {
      i += marker == 0xff ? 1 : 2;
      continue;
    }
    out.push_back({i, marker});
    // The end marker has no length field, and a file cut short may lack room for one; reading on
    // would pass the end of the vector.
    if (marker == 0xd9 || i + 4 > jpeg.size()) break;
    // The length counts its own two bytes but not the marker's: a segment ff fe 00 03 'x' has
    // length 3, so `i` moves on by 5.
    const std::size_t length = static_cast<std::size_t>(jpeg[i + 2]) << 8 | jpeg[i + 3];
    i += 2 + length;
    if (marker == 0xda && !allScans) break;
  }
  return out;
}

}  // namespace

std::vector<std::uint8_t> jpegPicture(int width, int height) {
  return jpegPicture(width, height, JpegKind::Baseline);
}

std::vector<std::uint8_t> jpegPicture(int width, int height, JpegKind kind) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 3, 128);
  return compressJpeg(pixels, width, height, TJPF_RGB, TJSAMP_420, 90,
                      kind == JpegKind::Progressive ? TJFLAG_PROGRESSIVE : 0);
}

std::vector<std::uint8_t> cmykJpegPicture(int width, int height, std::uint32_t cmyk) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
  for (std::size_t i = 0; i < pixels.size(); i += 4)
    for (int c = 0; c < 4; ++c) pixels[i + c] = static_cast<std::uint8_t>(cmyk >> (24 - 8 * c));
  // Full-size chroma and quality 100 keep the decoded pixels close to `cmyk`.
  return compressJpeg(pixels, width, height, TJPF_CMYK, TJSAMP_444, 100, 0);
}

std::vector<std::uint8_t> withJpegComments(std::vector<std::uint8_t> jpeg, int count) {
  std::vector<std::uint8_t> comments;
  // Each comment is five bytes: the marker, a length of 3 that counts itself, and one character. A
  // count of 1000 thus adds 5000 bytes.
  for (int n = 0; n < count; ++n) comments.insert(comments.end(), {0xff, 0xfe, 0x00, 0x03, 'x'});
  jpeg.insert(jpeg.begin() + 2, comments.begin(), comments.end());
  return jpeg;
}

// The file must end in a scan followed directly by the end marker, else this throws. An `extra` of
// 2 leaves the last scan in the file three times.
std::vector<std::uint8_t> withLastScanRepeated(std::vector<std::uint8_t> jpeg, int extra) {
  const std::vector<JpegSegment> segments = jpegSegments(jpeg, true);
  if (segments.size() < 2 || segments.back().marker != 0xd9 ||
      segments[segments.size() - 2].marker != 0xda)
    throw std::runtime_error("jpeg: no last scan to repeat");
  const std::size_t scan = segments[segments.size() - 2].at;
  const std::size_t end = segments.back().at;
  // Runs from the scan's marker up to the end marker, header and data together. It is a copy
  // because a vector cannot insert a range of its own elements.
  const std::vector<std::uint8_t> last(jpeg.begin() + static_cast<std::ptrdiff_t>(scan),
                                       jpeg.begin() + static_cast<std::ptrdiff_t>(end));
  std::vector<std::uint8_t> repeats;
  for (int n = 0; n < extra; ++n) repeats.insert(repeats.end(), last.begin(), last.end());
  jpeg.insert(jpeg.begin() + static_cast<std::ptrdiff_t>(end), repeats.begin(), repeats.end());
  return jpeg;
}

namespace {

// The header chunk is 4 bytes of length, 4 of type, 13 of data and 4 of CRC, so the next chunk
// starts at offset 33.
constexpr std::size_t kPngHeaderEnd = 8 + 25;  // the signature and the header chunk

// Big-endian, as PNG stores its numbers, written into room the vector already has: GCC 12 at
// -O3 takes a vector that grows by four bytes at a time for a write past its end (a false
// -Wstringop-overflow), so every buffer here is sized before it is written.
void store32(std::uint8_t* at, std::uint32_t v) {
  at[0] = static_cast<std::uint8_t>(v >> 24);
  at[1] = static_cast<std::uint8_t>(v >> 16);
  at[2] = static_cast<std::uint8_t>(v >> 8);
  at[3] = static_cast<std::uint8_t>(v);
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  const std::size_t at = out.size();
  out.resize(at + 4);
  store32(out.data() + at, v);
}

void chunk(std::vector<std::uint8_t>& out, const char* type,
           const std::vector<std::uint8_t>& data) {
  const std::vector<std::uint8_t> whole = pngChunk(type, data);
  out.insert(out.end(), whole.begin(), whole.end());
}

}  // namespace

std::vector<std::uint8_t> pngChunk(const char* type, const std::vector<std::uint8_t>& data) {
  // length, type, data, CRC of type and data
  std::vector<std::uint8_t> out(4 + 4 + data.size() + 4);
  store32(out.data(), static_cast<std::uint32_t>(data.size()));
  std::copy(type, type + 4, out.begin() + 4);
  std::copy(data.begin(), data.end(), out.begin() + 8);
  const uLong crc = crc32(0, out.data() + 4, static_cast<uInt>(4 + data.size()));
  store32(out.data() + 8 + data.size(), static_cast<std::uint32_t>(crc));
  return out;
}

std::vector<std::uint8_t> afterPngHeader(std::vector<std::uint8_t> png,
                                         const std::vector<std::uint8_t>& chunks) {
  // `png` must hold at least kPngHeaderEnd bytes, or the insert position lies past its end.
  png.insert(png.begin() + kPngHeaderEnd, chunks.begin(), chunks.end());
  return png;
}

std::vector<std::uint8_t> pngClaimingChunk(const char* type, std::uint32_t length,
                                           std::size_t present) {
  std::vector<std::uint8_t> out = pngPicture(8, 8);
  out.resize(kPngHeaderEnd);
  // `length` is written as given, whatever `present` is: a length of 1000 with 10 bytes present
  // makes a file of 51 bytes whose chunk data stops 990 bytes early. No CRC follows.
  put32(out, length);
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), present, 'x');
  return out;
}

std::vector<std::uint8_t> deflatedZeros(std::size_t bytes) {
  const std::vector<std::uint8_t> zeros(bytes, 0);
  // compressBound() gives the worst case, so the buffer is large enough; compress2() then sets
  // `size` to the real length.
  uLongf size = compressBound(static_cast<uLong>(bytes));
  std::vector<std::uint8_t> out(size);
  if (compress2(out.data(), &size, zeros.data(), static_cast<uLong>(bytes), 9) != Z_OK)
    throw std::runtime_error("zlib: cannot compress");
  out.resize(size);
  return out;
}

std::vector<std::uint8_t> pngHeaderClaiming(std::uint32_t width, std::uint32_t height) {
  std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // width, height, then 8-bit RGBA, deflate, no interlace
  std::vector<std::uint8_t> header{0, 0, 0, 0, 0, 0, 0, 0, 8, 6, 0, 0, 0};
  store32(header.data(), width);
  store32(header.data() + 4, height);
  chunk(out, "IHDR", header);
  chunk(out, "IDAT", {0x78, 0x9c, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});  // an empty stream
  chunk(out, "IEND", {});
  return out;
}

}  // namespace rodovia::test
