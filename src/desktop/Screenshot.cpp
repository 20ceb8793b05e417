/*
 * Copies the bound framebuffer into RGBA bytes, reorders the rows from the top, makes them opaque
 * and writes them as PNG. Reading needs a current GL context; flipping and writing work on the
 * picture alone.
 */
#include "desktop/Screenshot.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>

namespace rodovia::desktop {

Picture readFramebuffer(int width, int height) {
  Picture picture{width, height,
                  std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
  // Asks for rows without padding, whatever was set before; the setting stays in the context
  // afterwards.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, picture.rgba.data());
  flipRows(picture);
  // The window's alpha is whatever blending left there; a screenshot is opaque.
  for (std::size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = 255;
  return picture;
}

void flipRows(Picture& picture) {
  const auto row = static_cast<std::size_t>(picture.width) * 4;
  // Swaps pairs from the outside in: with 5 rows, 0 with 4 and 1 with 3, while row 2 stays. An
  // empty picture swaps nothing.
  for (int top = 0, bottom = picture.height - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(picture.rgba.begin() + static_cast<std::ptrdiff_t>(top * row),
                     picture.rgba.begin() + static_cast<std::ptrdiff_t>((top + 1) * row),
                     picture.rgba.begin() + static_cast<std::ptrdiff_t>(bottom * row));
}

std::string writePng(const Picture& picture, const std::filesystem::path& file) {
  if (picture.width <= 0 || picture.height <= 0) return "the window has no pixels to write";
  // The last argument is the bytes from one row to the next, 4 a pixel with no gaps.
  const int ok = stbi_write_png(file.c_str(), picture.width, picture.height, 4, picture.rgba.data(),
                                picture.width * 4);
  return ok != 0 ? std::string() : "cannot write " + file.string();
}

}  // namespace rodovia::desktop
