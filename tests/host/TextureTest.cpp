// A texture's version: what tells the window that the copy it uploaded is out of date.

#include <memory>

#include <gtest/gtest.h>

#include "host/Texture.h"

namespace rodovia::test {
namespace {

std::shared_ptr<const Image> picture(int width, int height) {
  auto image = std::make_shared<Image>();
  image->width = width;
  image->height = height;
  image->rgba.assign(static_cast<std::size_t>(width) * height * 4, 0x7f);
  return image;
}

TEST(Texture, EachLoadOfAPictureIsANewVersionAndNothingElseIs) {
  Texture texture(4, 4, TextureFormat::DXT1, false);
  const std::uint64_t first = texture.version();
  (void)texture.pixels();
  texture.load(nullptr);  // no picture: the texture stays as it was
  EXPECT_EQ(texture.version(), first);
  texture.load(picture(8, 2));
  const std::uint64_t second = texture.version();
  EXPECT_NE(second, first);
  // The same size again is still new contents.
  texture.load(picture(8, 2));
  EXPECT_NE(texture.version(), second);
}

}  // namespace
}  // namespace rodovia::test
