// Audio requests: a file:// URL of a file inside the cache folder, decoded as MPEG audio into the
// game's one clip format; every other URL refused before a byte is read; what is not MPEG audio
// a data processing error with the decoder's word; a change of stream or the cap ends the clip.

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/CurlWebFetch.h"
#include "support/Pictures.h"
#include "support/SceneFolder.h"
#include "support/Tones.h"

namespace rodovia::test {
namespace {

using ::testing::HasSubstr;
using namespace std::chrono_literals;

struct Cache {
  SceneFolder root;
  // Built from root, so it has to be declared after it: members are initialised in the order of
  // declaration.
  std::filesystem::path folder = root.path() / "cache";
  Cache() { std::filesystem::create_directories(folder); }
  std::string url(const std::string& name) const { return "file://" + (folder / name).string(); }
};

std::unique_ptr<WebRequest> fetched(WebFetch& fetch, const std::string& url) {
  auto request = fetch.getAudioClip(url, AudioType::Mpeg);
  // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function returning
  // void. On a timeout the unfinished request is still returned.
  EXPECT_TRUE(request->waitUntil(std::chrono::steady_clock::now() + 60s)) << "never finished";
  return request;
}

void write(const std::filesystem::path& file, const std::string& bytes) {
  // The temporary stream is closed at the end of this statement, so the bytes are in the file
  // before a request opens it. Opening it also discards the earlier contents.
  std::ofstream(file, std::ios::binary) << bytes;
}

TEST(AudioRequest, DecodesAnMp3InTheCacheFolderToStereoAt44100) {
  Cache cache;
  struct Case {
    const char* name;
    int rate, channels;
  };
  // mpg123 converts whatever the file holds to the one output format.
  for (const Case c : {Case{"stereo 44.1 kHz", 44100, 2}, Case{"mono 22.05 kHz", 22050, 1},
                       Case{"stereo 48 kHz", 48000, 2}}) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(writeToneMp3(cache.folder / "music.mp3", 1.0, c.rate, c.channels));
    CurlWebFetch fetch(cache.folder);
    auto request = fetched(fetch, cache.url("music.mp3"));
    ASSERT_EQ(request->result(), WebResult::Success) << request->error();
    EXPECT_EQ(request->error(), "");
    const auto clip = request->audioClip();
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->seconds(), 1.0, 0.03);
    EXPECT_EQ(clip->samples.size() % AudioClip::kChannels, 0u);
    // A tone, not silence: some sample reaches most of its amplitude.
    std::int16_t loudest = 0;
    for (std::int16_t s : clip->samples) loudest = std::max<std::int16_t>(loudest, s);
    EXPECT_GT(loudest, 6000);
    Texture texture(4, 4, TextureFormat::DXT1, false);
    EXPECT_FALSE(request->loadImageInto(texture)) << "an audio request holds no picture";
  }
}

TEST(AudioRequest, OnlyAFileInsideTheCacheFolderIsRead) {
  Cache cache;
  ASSERT_TRUE(writeToneMp3(cache.folder / "music.mp3", 0.2));
  // A copy of a valid song, so a refusal can only come from where it lies.
  const std::filesystem::path outside = cache.root.path() / "outside.mp3";
  std::filesystem::copy_file(cache.folder / "music.mp3", outside);
  std::filesystem::create_symlink(outside, cache.folder / "link.mp3");
  // Serves twice: as a cache entry that is not a file, and as the folder that the last accepted
  // URL enters and leaves again.
  std::filesystem::create_directory(cache.folder / "album");
  const std::string folder = cache.folder.string();
  struct Case {
    std::string url;
    const char* error;
  };
  // The folder name with an x added begins with the same text as the cache folder, so comparing
  // strings by prefix would let it in. The .. and link cases need the path resolved before it is
  // compared.
  const Case cases[] = {
      {"file://" + outside.string(), "is outside the cache folder"},
      {"file://" + folder + "/../outside.mp3", "is outside the cache folder"},
      {cache.url("link.mp3"), "is outside the cache folder"},  // a link that leads out
      {"file://" + folder, "is outside the cache folder"},     // the folder itself
      {"file://" + folder + "x/music.mp3", "is outside the cache folder"},
      {"file://elsewhere" + folder + "/music.mp3", "only files of this machine"},
      {"file:music.mp3", "only file:// URLs are read"},
      {"http://127.0.0.1:1/music.mp3", "only file:// URLs are read"},
      {folder + "/music.mp3", "only file:// URLs are read"},
      {cache.url("missing.mp3"), "cannot open"},
      {cache.url("album"), "is not a file"},
  };
  CurlWebFetch fetch(cache.folder);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    auto request = fetched(fetch, c.url);
    // A missing file and a folder give this same code, so the error text is what tells the cases
    // apart.
    EXPECT_EQ(request->result(), WebResult::ConnectionError);
    EXPECT_THAT(request->error(), HasSubstr(c.error));
    EXPECT_EQ(request->audioClip(), nullptr);
  }
  // The same file through the forms a file URL of this machine may take.
  for (const std::string& url : {cache.url("music.mp3"), "file://localhost" + folder + "/music.mp3",
                                 "FILE://" + folder + "/./album/../music.mp3"}) {
    SCOPED_TRACE(url);
    EXPECT_EQ(fetched(fetch, url)->result(), WebResult::Success);
  }
}

TEST(AudioRequest, WhatIsNotMpegAudioIsADataProcessingErrorWithTheDecodersWord) {
  Cache cache;
  const std::vector<std::uint8_t> png = pngPicture(64, 64);
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty", ""},
      {"a picture", std::string(png.begin(), png.end())},
      {"text", std::string(5000, 'a')},
  };
  CurlWebFetch fetch(cache.folder);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write(cache.folder / "music.mp3", c.bytes);
    auto request = fetched(fetch, cache.url("music.mp3"));
    // The file could be read but not decoded, which sets this apart from the ConnectionError of a
    // refused or missing file.
    EXPECT_EQ(request->result(), WebResult::DataProcessingError);
    EXPECT_FALSE(request->error().empty());
    EXPECT_EQ(request->audioClip(), nullptr);
  }
  // The file still holds the last case, 5000 letters, so this checks the exact message for plain
  // text.
  EXPECT_EQ(fetched(fetch, cache.url("music.mp3"))->error(), "no MPEG audio found in the file");
}

TEST(AudioRequest, TheClipEndsWhereTheStreamChangesOrAtTheCap) {
  Cache cache;
  ASSERT_TRUE(writeToneMp3(cache.folder / "first.mp3", 1.0, 44100, 2, false));
  ASSERT_TRUE(writeToneMp3(cache.folder / "second.mp3", 2.0, 22050, 1, false));
  auto contents = [&](const char* name) {
    std::ifstream in(cache.folder / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  write(cache.folder / "spliced.mp3", contents("first.mp3") + contents("second.mp3"));
  CurlWebFetch fetch(cache.folder);
  auto spliced = fetched(fetch, cache.url("spliced.mp3"));
  ASSERT_EQ(spliced->result(), WebResult::Success) << spliced->error();
  // The first stream only: a second, of another format, is not spliced on.
  EXPECT_NEAR(spliced->audioClip()->seconds(), 1.0, 0.1);

  FetchLimits capped;
  capped.audio.maxSeconds = 0.5;
  CurlWebFetch short_(cache.folder, capped);
  auto cut = fetched(short_, cache.url("first.mp3"));
  ASSERT_EQ(cut->result(), WebResult::Success) << cut->error();
  EXPECT_EQ(cut->audioClip()->frames(), 22050u);
}

}  // namespace
}  // namespace rodovia::test
