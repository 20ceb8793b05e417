/*
 * Keeps a texture's pixels either in its own zeroed buffer or, after load, in a shared picture,
 * and keeps the live and created counts in step with construction and destruction.
 */
#include "host/Texture.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace rodovia {

const char* toString(TextureFormat format) {
  switch (format) {
    case TextureFormat::DXT1:
      return "DXT1";
    case TextureFormat::RGBA8:
      return "RGBA8";
  }
  return "unknown";
}

namespace {

std::size_t byteSize(int width, int height, TextureFormat format) {
  if (width <= 0 || height <= 0)
    throw std::invalid_argument("a texture of " + std::to_string(width) + " x " +
                                std::to_string(height) + " pixels");
  const auto w = static_cast<std::size_t>(width);
  const auto h = static_cast<std::size_t>(height);
  // Partial blocks count as whole ones: 5 x 4 pixels take 2 x 1 blocks, 16 bytes, against 80 in
  // RGBA8.
  if (format == TextureFormat::DXT1) return ((w + 3) / 4) * ((h + 3) / 4) * 8;
  return w * h * 4;
}

}  // namespace

Texture::Texture(int width, int height, TextureFormat format, bool mipmaps,
                 std::shared_ptr<TextureCount> count)
    : width_(width),
      height_(height),
      format_(format),
      mipmaps_(mipmaps),
      own_(byteSize(width, height, format), 0),
      count_(std::move(count)) {
  // Reached only once byteSize has accepted the size, so a constructor that throws leaves the
  // counts untouched.
  if (count_) {
    ++count_->live;
    ++count_->created;
  }
}

Texture::~Texture() {
  if (count_) --count_->live;
}

std::span<const std::uint8_t> Texture::pixels() const {
  if (image_) return image_->rgba;
  return own_;
}

void Texture::load(std::shared_ptr<const Image> image) {
  // A null picture changes nothing, the version included.
  if (!image) return;
  width_ = image->width;
  height_ = image->height;
  format_ = TextureFormat::RGBA8;
  // Frees the zeroed buffer, since pixels() reads from the picture from now on.
  own_ = {};
  image_ = std::move(image);
  ++version_;
}

}  // namespace rodovia
