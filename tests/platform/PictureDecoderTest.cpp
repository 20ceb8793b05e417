// Decoding pictures from outside: PNG and JPEG to RGBA, sizes refused from the header before any
// pixel exists, and whatever else is not a picture.

#include <filesystem>
#include <fstream>
#include <string>
#include <variant>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/PictureDecoder.h"
#include "support/Pictures.h"
#include "support/SceneFolder.h"

namespace rodovia::test {
namespace {

using ::testing::HasSubstr;

TEST(PictureDecoder, DecodesPngAndJpegToRgbaOfTheirSize) {
  const auto png = decodePicture(pngPicture(5, 3, 0x11223344));
  ASSERT_TRUE(std::holds_alternative<Image>(png)) << std::get<std::string>(png);
  const Image& p = std::get<Image>(png);
  EXPECT_EQ(p.width, 5);
  EXPECT_EQ(p.height, 3);
  ASSERT_EQ(p.rgba.size(), 5u * 3u * 4u);
  EXPECT_EQ(p.rgba[0], 0x11);
  EXPECT_EQ(p.rgba[3], 0x44);

  const auto jpeg = decodePicture(jpegPicture(64, 48));
  ASSERT_TRUE(std::holds_alternative<Image>(jpeg)) << std::get<std::string>(jpeg);
  EXPECT_EQ(std::get<Image>(jpeg).width, 64);
  EXPECT_EQ(std::get<Image>(jpeg).height, 48);
  EXPECT_EQ(std::get<Image>(jpeg).rgba.size(), 64u * 48u * 4u);
  EXPECT_EQ(std::get<Image>(jpeg).rgba[3], 255) << "opaque";
}

TEST(PictureDecoder, RefusesAPictureOverTheLimitsFromItsHeader) {
  const PictureLimits small{16, 200, 1u << 20};
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const PictureLimits limits;
    const char* refusal;  // empty: decoded
  };
  const Case cases[] = {
      // The header claims 6.4 gigabytes of pixels that the file does not hold.
      {"40000 x 40000 PNG header", pngHeaderClaiming(40000, 40000), PictureLimits{},
       "the picture is 40000 x 40000 pixels; at most 8192 on a side and 32000000 in all"},
      {"8193 wide PNG header", pngHeaderClaiming(8193, 1), PictureLimits{}, "8193 x 1 pixels"},
      {"36 megapixel PNG header", pngHeaderClaiming(6000, 6000), PictureLimits{}, "6000 x 6000"},
      {"a side over", pngPicture(17, 1), small, "17 x 1 pixels"},
      {"on the side limit", pngPicture(16, 12), small, ""},
      {"pixels over", pngPicture(15, 14), small, "15 x 14 pixels"},
      {"JPEG a side over", jpegPicture(17, 8), small, "17 x 8 pixels"},
      {"JPEG within", jpegPicture(16, 8), small, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto decoded = decodePicture(c.bytes, c.limits);
    if (*c.refusal == '\0') {
      EXPECT_TRUE(std::holds_alternative<Image>(decoded));
      continue;
    }
    ASSERT_TRUE(std::holds_alternative<std::string>(decoded));
    EXPECT_THAT(std::get<std::string>(decoded), HasSubstr(c.refusal));
  }
}

TEST(PictureDecoder, WhatIsNotAPictureIsSaidSo) {
  std::vector<std::uint8_t> png = pngPicture(8, 8);
  std::vector<std::uint8_t> cut(png.begin(), png.begin() + 40);
  std::vector<std::uint8_t> jpeg = jpegPicture(8, 8);
  std::vector<std::uint8_t> badJpeg(jpeg.begin(), jpeg.begin() + 3);
  const std::string html = "<html>not found</html>";
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* message;
  };
  const Case cases[] = {
      {"nothing", {}, "not a PNG or JPEG picture"},
      {"a web page", {html.begin(), html.end()}, "not a PNG or JPEG picture"},
      {"a PNG cut short", cut, "not a readable PNG"},
      {"a JPEG signature only", badJpeg, "not a readable JPEG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto decoded = decodePicture(c.bytes);
    ASSERT_TRUE(std::holds_alternative<std::string>(decoded));
    EXPECT_THAT(std::get<std::string>(decoded), HasSubstr(c.message));
  }
}

TEST(PictureDecoder, ReadsAPictureFileOfAtMostTheFileLimit) {
  SceneFolder folder;
  const auto file = folder.path() / "grid.png";
  const std::vector<std::uint8_t> png = pngPicture(4, 4);
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));

  EXPECT_TRUE(std::holds_alternative<Image>(readPictureFile(file)));
  PictureLimits tight;
  tight.maxFileBytes = png.size() - 1;
  EXPECT_THAT(std::get<std::string>(readPictureFile(file, tight)),
              HasSubstr("a picture may be at most"));
  EXPECT_THAT(std::get<std::string>(readPictureFile(folder.path() / "none.png")),
              HasSubstr("cannot read"));
  EXPECT_THAT(std::get<std::string>(readPictureFile(folder.path())), HasSubstr("cannot read"));
}

}  // namespace
}  // namespace rodovia::test
