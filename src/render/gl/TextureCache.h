#pragma once
// The graphics card's copies of the game's textures. A texture is uploaded the first time it is
// drawn and again whenever it changes (a downloaded skin loaded into it), with mipmaps, so that
// the texture quality's mip bias has levels to pick from; a copy goes once its texture is freed.
// Block-compressed (DXT1) pixels are unpacked to RGBA first (TextureUnpack.h), which every
// OpenGL ES 3.0 device can sample.

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "render/gl/Gl.h"

namespace rodovia {
class Texture;
}

namespace rodovia::render {

class TextureCache {
 public:
  TextureCache();
  // The texture to sample for `texture`, uploaded now if it is new or changed since; a plain
  // white one for none.
  GLuint bind(const std::shared_ptr<Texture>& texture);
  // Lets go of the copies of textures that no longer exist.
  void sweep();
  // Uploads so far (first ones and changes).
  std::uint64_t uploads() const { return uploads_; }
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<Texture> texture;  // tells a freed texture from a new one at its address
    std::uint64_t version = 0;
    GlTexture name;
  };
  void upload(Entry& entry, const Texture& texture);

  std::unordered_map<const Texture*, Entry> entries_;
  GlTexture white_;
  std::uint64_t uploads_ = 0;
};

}  // namespace rodovia::render
