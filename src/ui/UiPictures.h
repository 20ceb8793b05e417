#pragma once
// The pictures the UI draws (a UiImage's picture, the file picker's icons) as the graphics card
// holds them, named as Dear ImGui names a texture. The UI's graphics back end keeps them
// (ui/gl): each is uploaded the first time it is drawn and again when it changes, and let go of
// once its texture is freed.

#include <cstdint>
#include <memory>

namespace rodovia {
class Texture;
}

namespace rodovia::ui {

class UiPictures {
 public:
  virtual ~UiPictures() = default;
  // What to hand ImGui to draw `texture` (an ImTextureID), uploaded now if new or changed.
  virtual void* bind(const std::shared_ptr<Texture>& texture) = 0;
  // Lets go of the copies of textures that no longer exist.
  virtual void sweep() = 0;
  // Uploads so far (first ones and changes): a picture changed in place keeps its name, so this
  // is what tells a kept picture of the UI that it is out of date.
  virtual std::uint64_t uploads() const = 0;
};

}  // namespace rodovia::ui
