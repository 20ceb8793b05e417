#pragma once
// Pictures for materials. A texture has a size, a pixel format and a mipmap flag; its pixels are
// shared with the picture they came from, so many textures made from one download cost one
// buffer. Textures are held through std::shared_ptr: a texture lives while a material or a
// routine holds it and is freed when the last one lets go.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace rodovia {

enum class TextureFormat {
  DXT1,   // block-compressed: 8 bytes for each block of 4 x 4 pixels
  RGBA8,  // 4 bytes a pixel
};
const char* toString(TextureFormat format);

// A decoded picture: RGBA, 8 bits a channel, rows from the top.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// How many textures exist: the runtime hands one to every texture it creates, so a run (or a
// benchmark) can tell whether replaced textures are really freed. Frame thread only.
struct TextureCount {
  std::size_t live = 0;
  std::size_t created = 0;
};

class Texture {
 public:
  // Zeroed pixels of the given size and format.
  Texture(int width, int height, TextureFormat format, bool mipmaps,
          std::shared_ptr<TextureCount> count = {});
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return format_; }
  bool hasMipmaps() const { return mipmaps_; }
  std::span<const std::uint8_t> pixels() const;
  // Counts the changes of size, format or contents: a copy of the pixels made at one version
  // (the window's, on the graphics card) is current while the version stays the same.
  std::uint64_t version() const { return version_; }

  // Replaces the size, format (RGBA8) and contents with `image`, which it shares. The mipmap
  // flag stays as it is.
  void load(std::shared_ptr<const Image> image);

 private:
  int width_;
  int height_;
  TextureFormat format_;
  bool mipmaps_;
  std::vector<std::uint8_t> own_;       // the zeroed pixels it was made with
  std::shared_ptr<const Image> image_;  // once a picture is loaded
  std::shared_ptr<TextureCount> count_;
  std::uint64_t version_ = 0;
};

}  // namespace rodovia
