// PNG through libpng's full interface, for the hold it gives on memory: every allocation goes
// through the decode's budget, the chunk limits are set, and the ancillary chunks (text,
// palettes, profiles, ...), which a skin never uses, are skipped unread rather than buffered at
// the length they claim.

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "platform/media/PictureFormats.h"

namespace rodovia::picture {
namespace {

// Limits on what libpng itself keeps, in case an ancillary chunk is read after all.
constexpr png_alloc_size_t kChunkMallocMax = 256u << 10;
constexpr png_uint_32 kChunkCacheMax = 64;
// Deflate stores at most about 1032 bytes in each byte it writes.
constexpr std::uint64_t kDeflateMostRatio = 1032;

struct Input {
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;
};

struct Failure {
  char text[200] = {};
};

void readInput(png_structp png, png_bytep out, std::size_t count) {
  auto& input = *static_cast<Input*>(png_get_io_ptr(png));
  if (count > input.bytes.size() - input.at) png_error(png, "the file ends before the picture");
  std::memcpy(out, input.bytes.data() + input.at, count);
  input.at += count;
}

[[noreturn]] void onError(png_structp png, png_const_charp message) {
  auto& failure = *static_cast<Failure*>(png_get_error_ptr(png));
  std::snprintf(failure.text, sizeof failure.text, "%s", message);
  png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

png_voidp allocate(png_structp png, png_alloc_size_t bytes) {
  return static_cast<DecodeBudget*>(png_get_mem_ptr(png))->allocate(bytes);
}

void release(png_structp png, png_voidp block) {
  static_cast<DecodeBudget*>(png_get_mem_ptr(png))->free(block);
}

// libpng's read state, freed (through the budget) with the object.
class ReadStruct {
 public:
  ReadStruct(DecodeBudget& budget, Failure& failure)
      : png_(png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &failure, onError, onWarning, &budget,
                                      allocate, release)),
        info_(png_ != nullptr ? png_create_info_struct(png_) : nullptr) {}
  ~ReadStruct() { png_destroy_read_struct(&png_, &info_, nullptr); }
  ReadStruct(const ReadStruct&) = delete;
  ReadStruct& operator=(const ReadStruct&) = delete;
  png_structp png() const { return png_; }
  png_infop info() const { return info_; }

 private:
  png_structp png_;
  png_infop info_;
};

// Runs `calls` to libpng; false when libpng reported an error. libpng leaves an error by
// longjmp to here, so `calls` holds nothing that has a destructor: only libpng calls and plain
// values.
template <class Calls>
bool guarded(png_structp png, const Calls& calls) {
  if (setjmp(png_jmpbuf(png))) return false;
  calls();
  return true;
}

std::uint32_t bigEndian32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

}  // namespace

Decoded decodePng(std::span<const std::uint8_t> bytes, const PictureLimits& limits,
                  DecodeBudget& budget) {
  // The header chunk comes first: its size is refused in our words before libpng reads it.
  if (bytes.size() >= 24 && std::memcmp(bytes.data() + 12, "IHDR", 4) == 0) {
    const std::uint32_t width = bigEndian32(bytes.data() + 16);
    const std::uint32_t height = bigEndian32(bytes.data() + 20);
    if (!withinLimits(width, height, limits)) return sizeRefusal(width, height, limits);
  }
  Failure failure;
  const ReadStruct read(budget, failure);
  png_structp png = read.png();
  png_infop info = read.info();
  if (png == nullptr || info == nullptr)
    return budget.refused() ? budgetRefusal(budget) : "cannot start the PNG decoder";
  auto unreadable = [&] {
    return budget.refused() ? budgetRefusal(budget)
                            : std::string("not a readable PNG: ") + failure.text;
  };

  Input input{bytes};
  const auto side = static_cast<png_uint_32>(limits.maxSide);
  if (!guarded(png, [&] {
        png_set_read_fn(png, &input, readInput);
        png_set_user_limits(png, side, side);
        png_set_chunk_cache_max(png, kChunkCacheMax);
        png_set_chunk_malloc_max(png, kChunkMallocMax);
        png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
        png_read_info(png, info);
      }))
    return unreadable();
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  if (!withinLimits(width, height, limits)) return sizeRefusal(width, height, limits);
  const std::uint64_t raw = (std::uint64_t{png_get_rowbytes(png, info)} + 1) * height;
  if (bytes.size() * kDeflateMostRatio < raw) return tooShortRefusal(width, height);

  int passes = 1;
  if (!guarded(png, [&] {
        png_set_expand(png);  // palettes, grey under 8 bits and tRNS: 8-bit channels, alpha
        png_set_scale_16(png);
        png_set_gray_to_rgb(png);
        png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);  // only where there is no alpha
        passes = png_set_interlace_handling(png);
        png_read_update_info(png, info);
      }))
    return unreadable();
  const std::size_t stride = std::size_t{width} * 4;
  if (png_get_rowbytes(png, info) != stride) return std::string("not a readable PNG: its format");

  const std::size_t pixels = stride * height;
  if (!budget.charge(pixels)) return budgetRefusal(budget);
  Image out;
  out.width = static_cast<int>(width);
  out.height = static_cast<int>(height);
  out.rgba.resize(pixels);
  png_bytep rows = out.rgba.data();
  // Interlaced pictures come in seven passes over the same rows.
  if (!guarded(png, [&] {
        for (int pass = 0; pass < passes; ++pass)
          for (png_uint_32 y = 0; y < height; ++y) png_read_row(png, rows + y * stride, nullptr);
      }))
    return unreadable();
  return out;
}

}  // namespace rodovia::picture
