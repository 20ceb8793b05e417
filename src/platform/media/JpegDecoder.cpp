// JPEG through libjpeg-turbo's TurboJPEG interface. It takes no allocator, so its memory is
// bounded from the file's own layout before any pixel is decoded: the markers up to the first
// scan are walked (at most kMostMarkers of them; libjpeg keeps none in memory), and the decode is
// charged the picture, the coefficients of the whole picture when its scans come one after
// another (progressive, or one component a scan), and its row buffers. Scans are limited too
// (TJFLAG_LIMITSCANS: 500), since each one is a pass over the whole picture. CMYK pictures are
// decoded as CMYK and shown in RGB.

#include <turbojpeg.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "platform/media/PictureFormats.h"

namespace rodovia::picture {
namespace {

constexpr int kMostMarkers = 1000;
// libjpeg's tables, pools and buffers beside those that grow with the picture's width.
constexpr std::size_t kJpegFixedBytes = 128u << 10;
constexpr std::size_t kJpegBytesPerColumn = 96;
constexpr std::size_t kJpegBytesPerRow = sizeof(void*);  // the output's row pointers
constexpr std::size_t kCoefficientBlockBytes = 64 * sizeof(short);

struct Component {
  int h = 1;
  int v = 1;
};

// What the markers before the first scan say of the picture.
struct Layout {
  int width = 0;
  int height = 0;
  bool progressive = false;
  std::vector<Component> components;
  int componentsInFirstScan = 0;
};

int bigEndian16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return bytes[at] << 8 | bytes[at + 1];
}

// Walks the marker segments up to the first scan. nullopt where the file does not read that far
// (the decoder then says why); a refusal for too many markers.
std::variant<std::optional<Layout>, std::string> readLayout(std::span<const std::uint8_t> bytes) {
  Layout layout;
  bool sawFrame = false;
  int markers = 0;
  std::size_t at = 2;  // after the start-of-image marker
  while (at + 4 <= bytes.size()) {
    if (bytes[at] != 0xff) return std::nullopt;
    const std::uint8_t marker = bytes[at + 1];
    if (marker == 0xff) {  // fill bytes before a marker
      ++at;
      continue;
    }
    if (++markers > kMostMarkers)
      return "the JPEG has more than " + std::to_string(kMostMarkers) +
             " markers before its picture";
    if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {  // no length follows
      at += 2;
      continue;
    }
    const std::size_t length = static_cast<std::size_t>(bigEndian16(bytes, at + 2));
    const std::size_t body = at + 4;
    if (length < 2 || body + length - 2 > bytes.size()) return std::nullopt;
    const bool frame =
        marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
    if (frame && !sawFrame && length >= 8) {
      sawFrame = true;
      layout.progressive = marker == 0xc2 || marker == 0xc6 || marker == 0xca || marker == 0xce;
      layout.height = bigEndian16(bytes, body + 1);
      layout.width = bigEndian16(bytes, body + 3);
      const int count = bytes[body + 5];
      if (length < 8 + 3 * static_cast<std::size_t>(count)) return std::nullopt;
      for (int c = 0; c < count; ++c) {
        const std::uint8_t sampling = bytes[body + 6 + 3 * c + 1];
        layout.components.push_back({std::max(1, sampling >> 4), std::max(1, sampling & 15)});
      }
    }
    if (marker == 0xda) {  // the first scan
      if (!sawFrame || length < 3) return std::nullopt;
      layout.componentsInFirstScan = bytes[body];
      return layout;
    }
    if (marker == 0xd9) return std::nullopt;  // the end, and no picture
    at = body + length - 2;
  }
  return std::nullopt;
}

std::size_t blocksOf(int samples) {
  return (static_cast<std::size_t>(samples) + 7) / 8;
}

// The blocks of the picture's first component (luminance), each of which the file holds at
// least one bit of.
std::size_t firstComponentBlocks(const Layout& layout) {
  int hMax = 1, vMax = 1;
  for (const Component& c : layout.components) {
    hMax = std::max(hMax, c.h);
    vMax = std::max(vMax, c.v);
  }
  const Component& first = layout.components.front();
  return blocksOf((layout.width * first.h + hMax - 1) / hMax) *
         blocksOf((layout.height * first.v + vMax - 1) / vMax);
}

// What the decoder holds beside the picture's pixels.
std::size_t workingBytes(const Layout& layout) {
  std::size_t bytes = kJpegFixedBytes +
                      kJpegBytesPerColumn * static_cast<std::size_t>(layout.width) +
                      kJpegBytesPerRow * static_cast<std::size_t>(layout.height);
  const bool wholePicture = layout.progressive || layout.componentsInFirstScan <
                                                      static_cast<int>(layout.components.size());
  if (!wholePicture) return bytes;
  int hMax = 1, vMax = 1;
  for (const Component& c : layout.components) {
    hMax = std::max(hMax, c.h);
    vMax = std::max(vMax, c.v);
  }
  // Each component's blocks, in whole units of its sampling, as libjpeg pads them.
  for (const Component& c : layout.components) {
    const std::size_t across =
        (blocksOf((layout.width * c.h + hMax - 1) / hMax) + c.h - 1) / c.h * c.h;
    const std::size_t down =
        (blocksOf((layout.height * c.v + vMax - 1) / vMax) + c.v - 1) / c.v * c.v;
    bytes += across * down * kCoefficientBlockBytes;
  }
  return bytes;
}

class Decompressor {
 public:
  Decompressor() : handle_(tjInitDecompress()) {}
  ~Decompressor() {
    if (handle_ != nullptr) tjDestroy(handle_);
  }
  Decompressor(const Decompressor&) = delete;
  Decompressor& operator=(const Decompressor&) = delete;
  tjhandle get() const { return handle_; }

 private:
  tjhandle handle_;
};

// Adobe's programs store CMYK inverted, 255 meaning no ink: each channel of the light left by
// the ink is the channel times what black leaves.
void cmykToRgba(std::vector<std::uint8_t>& pixels) {
  for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
    const unsigned k = pixels[i + 3];
    for (int c = 0; c < 3; ++c)
      pixels[i + c] = static_cast<std::uint8_t>((pixels[i + c] * k + 127) / 255);
    pixels[i + 3] = 255;
  }
}

}  // namespace

Decoded decodeJpeg(std::span<const std::uint8_t> bytes, const PictureLimits& limits,
                   DecodeBudget& budget) {
  // The decoder's size arguments are unsigned long and int.
  if (bytes.size() > std::numeric_limits<unsigned long>::max())
    return std::string("the JPEG is too long");
  auto layout = readLayout(bytes);
  if (auto* refusal = std::get_if<std::string>(&layout)) return *refusal;

  Decompressor jpeg;
  if (jpeg.get() == nullptr) return std::string("cannot start the JPEG decoder");
  const auto size = static_cast<unsigned long>(bytes.size());
  int width = 0, height = 0, subsampling = 0, colorspace = 0;
  if (tjDecompressHeader3(jpeg.get(), bytes.data(), size, &width, &height, &subsampling,
                          &colorspace) != 0)
    return std::string("not a readable JPEG: ") + tjGetErrorStr2(jpeg.get());
  if (width <= 0 || height <= 0) return std::string("not a readable JPEG: it holds no picture");
  if (!withinLimits(width, height, limits)) return sizeRefusal(width, height, limits);
  const auto& walked = std::get<std::optional<Layout>>(layout);
  if (!walked || walked->width != width || walked->height != height || walked->components.empty())
    return std::string("not a readable JPEG: its markers do not read");
  if (bytes.size() * 8 < firstComponentBlocks(*walked)) return tooShortRefusal(width, height);

  const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  if (!budget.charge(pixels + workingBytes(*walked))) return budgetRefusal(budget);
  Image out;
  out.width = width;
  out.height = height;
  out.rgba.resize(pixels);
  const bool cmyk = colorspace == TJCS_CMYK || colorspace == TJCS_YCCK;
  const int rc = tjDecompress2(jpeg.get(), bytes.data(), size, out.rgba.data(), width, 0, height,
                               cmyk ? TJPF_CMYK : TJPF_RGBA, TJFLAG_LIMITSCANS);
  // A warning (a truncated file, say) still leaves a whole picture, as browsers show it.
  if (rc != 0 && tjGetErrorCode(jpeg.get()) != TJERR_WARNING)
    return std::string("not a readable JPEG: ") + tjGetErrorStr2(jpeg.get());
  if (cmyk) cmykToRgba(out.rgba);
  return out;
}

}  // namespace rodovia::picture
