#include "render/Picture.h"

#include <stb_image_write.h>

#include <algorithm>

namespace rodovia::render {

void flipRows(Picture& picture) {
  const auto row = static_cast<std::size_t>(picture.width) * 4;
  for (int top = 0, bottom = picture.height - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(picture.rgba.begin() + static_cast<std::ptrdiff_t>(top * row),
                     picture.rgba.begin() + static_cast<std::ptrdiff_t>((top + 1) * row),
                     picture.rgba.begin() + static_cast<std::ptrdiff_t>(bottom * row));
}

std::string writePng(const Picture& picture, const std::filesystem::path& file) {
  if (picture.width <= 0 || picture.height <= 0) return "the window has no pixels to write";
  const int ok = stbi_write_png(file.c_str(), picture.width, picture.height, 4, picture.rgba.data(),
                                picture.width * 4);
  return ok != 0 ? std::string() : "cannot write " + file.string();
}

}  // namespace rodovia::render
