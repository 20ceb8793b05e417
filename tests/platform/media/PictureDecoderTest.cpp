// Decoding pictures from outside: PNG and JPEG (CMYK ones too) to RGBA, sizes refused from the
// header before any pixel exists, every decode within its memory budget whatever its chunks,
// markers and scans claim, and whatever else is not a picture.

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/media/PictureDecoder.h"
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

// libpng would otherwise take a chunk at its word and zero-fill a buffer of the length it
// claims: 2 GiB for a file of 141 bytes. The peak is what libpng asked of the decode's allocator,
// with the picture's own pixels.
TEST(PictureDecoder, AChunkCostsNoMoreThanTheDecodeBudgetWhateverItClaims) {
  constexpr std::size_t kSmallDecode = 256u << 10;  // an 8 x 8 picture and libpng's own state
  std::vector<std::uint8_t> manyTexts;
  for (int n = 0; n < 5000; ++n) {
    const auto text = pngChunk("tEXt", {'k', 0, 'v'});
    manyTexts.insert(manyTexts.end(), text.begin(), text.end());
  }
  std::vector<std::uint8_t> bomb{'k', 0, 0};  // a keyword, then deflate
  const std::vector<std::uint8_t> zeros = deflatedZeros(64u << 20);
  bomb.insert(bomb.end(), zeros.begin(), zeros.end());
  struct Case {
    std::string name;
    std::vector<std::uint8_t> bytes;
    bool decodes;
  };
  std::vector<Case> cases;
  for (const char* type : {"tEXt", "zTXt", "iTXt", "sPLT", "pCAL", "sCAL", "iCCP", "eXIf"})
    cases.push_back(
        {std::string(type) + " claiming 2 GiB", pngClaimingChunk(type, 0x7fffffff, 100), false});
  cases.push_back({"zTXt of 64 MiB once inflated",
                   afterPngHeader(pngPicture(8, 8), pngChunk("zTXt", bomb)), true});
  cases.push_back({"5000 text chunks", afterPngHeader(pngPicture(8, 8), manyTexts), true});
  EXPECT_EQ(cases[0].bytes.size(), 141u);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DecodeMeter meter;
    const PictureLimits limits;
    const auto decoded = decodePicture(c.bytes, limits, &meter);
    EXPECT_EQ(std::holds_alternative<Image>(decoded), c.decodes);
    EXPECT_GT(meter.peakBytes, 0u);
    EXPECT_LE(meter.peakBytes, kSmallDecode);
    EXPECT_LE(meter.peakBytes, limits.maxDecodeBytes);
  }
}

// Everything a decode holds at once, its pixels and the decoder's own memory, fits the budget;
// a picture that would need more is refused before its pixels exist. So is a file too short to
// hold the picture its header claims, which would otherwise cost the whole picture.
TEST(PictureDecoder, APictureThatNeedsMoreThanTheBudgetOrTheFileHoldsIsRefused) {
  const std::size_t budget = 1u << 20;
  std::vector<std::uint8_t> cutJpeg = jpegPicture(4000, 4000);
  cutJpeg.resize(2000);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* refusal;  // empty: decoded
  };
  const Case cases[] = {
      {"PNG within", pngPicture(300, 200), ""},
      {"PNG over", pngPicture(600, 600), "the picture needs more than 1 MiB"},
      {"baseline JPEG within", jpegPicture(300, 200), ""},
      {"baseline JPEG over", jpegPicture(600, 600), "the picture needs more than 1 MiB"},
      // The whole picture's coefficients are kept while its scans come in.
      {"progressive JPEG within", jpegPicture(256, 256, JpegKind::Progressive), ""},
      {"progressive JPEG over", jpegPicture(400, 400, JpegKind::Progressive),
       "the picture needs more than 1 MiB"},
      {"PNG header of 5000 x 5000", pngHeaderClaiming(5000, 5000),
       "the file is too short to hold a 5000 x 5000 picture"},
      {"JPEG of 4000 x 4000 cut to 2000 bytes", cutJpeg,
       "the file is too short to hold a 4000 x 4000 picture"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PictureLimits limits;
    const bool tooShort = std::string_view(c.refusal).starts_with("the file");
    if (!tooShort) limits.maxDecodeBytes = budget;
    DecodeMeter meter;
    const auto decoded = decodePicture(c.bytes, limits, &meter);
    EXPECT_LE(meter.peakBytes, limits.maxDecodeBytes);
    if (tooShort) {
      EXPECT_LT(meter.peakBytes, budget) << "nothing of the picture was made";
    }
    if (*c.refusal == '\0') {
      ASSERT_TRUE(std::holds_alternative<Image>(decoded)) << std::get<std::string>(decoded);
      EXPECT_GE(meter.peakBytes, std::get<Image>(decoded).rgba.size());
      continue;
    }
    ASSERT_TRUE(std::holds_alternative<std::string>(decoded));
    EXPECT_THAT(std::get<std::string>(decoded), HasSubstr(c.refusal));
  }
}

TEST(PictureDecoder, AJpegOfTooManyMarkersOrScansIsRefused) {
  const std::vector<std::uint8_t> progressive = jpegPicture(16, 16, JpegKind::Progressive);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* refusal;  // empty: decoded
  };
  const Case cases[] = {
      {"100 comments", withJpegComments(jpegPicture(16, 16), 100), ""},
      {"5000 comments", withJpegComments(jpegPicture(16, 16), 5000), "more than 1000 markers"},
      {"a few more scans", withLastScanRepeated(progressive, 10), ""},
      {"600 more scans", withLastScanRepeated(progressive, 600), "more than 500 scans"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto decoded = decodePicture(c.bytes);
    if (*c.refusal == '\0') {
      EXPECT_TRUE(std::holds_alternative<Image>(decoded)) << std::get<std::string>(decoded);
      continue;
    }
    ASSERT_TRUE(std::holds_alternative<std::string>(decoded));
    EXPECT_THAT(std::get<std::string>(decoded), HasSubstr(c.refusal));
  }
}

// CMYK JPEGs (as photo and print programs save them, inverted, with Adobe's marker) are shown
// in the colours they would print in.
TEST(PictureDecoder, ACmykJpegIsShownInRgb) {
  struct Case {
    const char* name;
    std::uint32_t cmyk;  // as stored: 255 is no ink
    std::uint8_t r, g, b;
  };
  const Case cases[] = {
      {"red: magenta and yellow", 0xff0000ff, 255, 0, 0},
      {"half cyan", 0x80ffffff, 128, 255, 255},
      {"black", 0xffffff00, 0, 0, 0},
      {"paper", 0xffffffff, 255, 255, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto decoded = decodePicture(cmykJpegPicture(16, 8, c.cmyk));
    ASSERT_TRUE(std::holds_alternative<Image>(decoded)) << std::get<std::string>(decoded);
    const Image& image = std::get<Image>(decoded);
    EXPECT_EQ(image.width, 16);
    EXPECT_EQ(image.height, 8);
    ASSERT_EQ(image.rgba.size(), 16u * 8u * 4u);
    const std::uint8_t* pixel = &image.rgba[4 * (3 * 16 + 5)];
    EXPECT_NEAR(pixel[0], c.r, 3);
    EXPECT_NEAR(pixel[1], c.g, 3);
    EXPECT_NEAR(pixel[2], c.b, 3);
    EXPECT_EQ(pixel[3], 255);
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
