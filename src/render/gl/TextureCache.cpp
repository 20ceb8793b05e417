#include "render/gl/TextureCache.h"

#include "host/Texture.h"
#include "render/TextureUnpack.h"

namespace rodovia::render {
TextureCache::TextureCache() : white_(GlTexture::make()) {
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glBindTexture(GL_TEXTURE_2D, white_.get());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GLuint TextureCache::bind(const std::shared_ptr<Texture>& texture) {
  if (!texture) {
    glBindTexture(GL_TEXTURE_2D, white_.get());
    return white_.get();
  }
  Entry& entry = entries_[texture.get()];
  if (entry.texture.lock() != texture) {
    // New, or a freed texture's address taken by another: a copy of its own.
    entry.texture = texture;
    entry.name = GlTexture::make();
    upload(entry, *texture);
  } else if (entry.version != texture->version()) {
    upload(entry, *texture);
  }
  glBindTexture(GL_TEXTURE_2D, entry.name.get());
  return entry.name.get();
}

void TextureCache::upload(Entry& entry, const Texture& texture) {
  entry.version = texture.version();
  ++uploads_;
  std::vector<std::uint8_t> unpacked;
  std::span<const std::uint8_t> pixels = texture.pixels();
  if (texture.format() == TextureFormat::DXT1) {
    unpacked = unpackDxt1(texture.width(), texture.height(), pixels);
    pixels = unpacked;
  }
  glBindTexture(GL_TEXTURE_2D, entry.name.get());
  // Rows of any width are packed tight.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
               GL_UNSIGNED_BYTE, pixels.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

void TextureCache::sweep() {
  std::erase_if(entries_, [](const auto& item) { return item.second.texture.expired(); });
}

}  // namespace rodovia::render
