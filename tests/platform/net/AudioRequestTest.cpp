// Audio requests: a file:// URL of a file inside the cache folder, decoded as MPEG audio to 16-bit
// samples at the song's own rate and channels; every other URL refused before a byte is read;
// what is not MPEG audio a data processing error with the decoder's word; a change of stream or
// the cap ends the clip, and a clip cut at the cap says how long the song is.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/net/CurlWebFetch.h"
#include "support/Pictures.h"
#include "support/SceneFolder.h"
#include "support/Tones.h"

namespace rodovia::test {
namespace {

using ::testing::HasSubstr;
using namespace std::chrono_literals;

struct Cache {
  SceneFolder root;
  std::filesystem::path folder = root.path() / "cache";
  Cache() { std::filesystem::create_directories(folder); }
  std::string url(const std::string& name) const { return "file://" + (folder / name).string(); }
};

std::unique_ptr<WebRequest> fetched(WebFetch& fetch, const std::string& url) {
  auto request = fetch.getAudioClip(url, AudioType::Mpeg);
  EXPECT_TRUE(request->waitUntil(std::chrono::steady_clock::now() + 60s)) << "never finished";
  return request;
}

void write(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

TEST(AudioRequest, DecodesAnMp3InTheCacheFolderAtItsOwnRateAndChannels) {
  Cache cache;
  struct Case {
    const char* name;
    int rate, channels;
  };
  // Neither resampled nor spread over two channels: a mono song costs half a stereo one.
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
    EXPECT_EQ(clip->sampleRate, c.rate);
    EXPECT_EQ(clip->channels, c.channels);
    EXPECT_NEAR(clip->seconds(), 1.0, 0.03);
    EXPECT_EQ(clip->samples.size(), clip->frames() * static_cast<std::size_t>(c.channels));
    EXPECT_FALSE(clip->cut);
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
  const std::filesystem::path outside = cache.root.path() / "outside.mp3";
  std::filesystem::copy_file(cache.folder / "music.mp3", outside);
  std::filesystem::create_symlink(outside, cache.folder / "link.mp3");
  std::filesystem::create_directory(cache.folder / "album");
  const std::string folder = cache.folder.string();
  struct Case {
    std::string url;
    const char* error;
  };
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
    EXPECT_EQ(request->result(), WebResult::DataProcessingError);
    EXPECT_FALSE(request->error().empty());
    EXPECT_EQ(request->audioClip(), nullptr);
  }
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

  EXPECT_FALSE(spliced->audioClip()->cut) << "the end of a stream is no cut";
}

TEST(AudioRequest, ASongLongerThanTheCapIsCutThereAndTheClipSaysHowLongTheSongIs) {
  EXPECT_EQ(AudioLimits{}.maxSeconds, 3600.0) << "an hour, as the README says";
  Cache cache;
  constexpr double kItsOwnLength = -1;  // the cap is the song's decoded length, to the frame
  struct Case {
    const char* name;
    double seconds;
    int rate, channels;
    bool infoTag;
    double cap;
  };
  const Case cases[] = {
      {"stereo, its length in its header", 2.0, 44100, 2, true, 0.5},
      {"mono at 22.05 kHz, its length in its header", 2.0, 22050, 1, true, 0.5},
      {"no header: its length from the file's size", 2.0, 44100, 2, false, 0.5},
      {"as long as the cap", 1.0, 44100, 2, true, kItsOwnLength},
      {"shorter than the cap", 1.0, 44100, 1, true, 1.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(writeToneMp3(cache.folder / "music.mp3", c.seconds, c.rate, c.channels, c.infoTag));
    CurlWebFetch uncapped(cache.folder);
    const auto whole = fetched(uncapped, cache.url("music.mp3"))->audioClip();
    ASSERT_NE(whole, nullptr);
    FetchLimits capped;
    capped.audio.maxSeconds = c.cap == kItsOwnLength ? whole->seconds() : c.cap;
    CurlWebFetch fetch(cache.folder, capped);
    auto request = fetched(fetch, cache.url("music.mp3"));
    ASSERT_EQ(request->result(), WebResult::Success) << request->error();
    const auto clip = request->audioClip();
    const bool cut = capped.audio.maxSeconds < whole->seconds();
    EXPECT_EQ(clip->cut, cut);
    EXPECT_EQ(clip->frames(), cut ? static_cast<std::size_t>(c.cap * c.rate) : whole->frames());
    EXPECT_TRUE(std::equal(clip->samples.begin(), clip->samples.end(), whole->samples.begin()))
        << "the start of the song, as it is";
    EXPECT_EQ(clip->sampleRate, c.rate);
    EXPECT_EQ(clip->channels, c.channels) << "16-bit samples, the song's own channels";
    EXPECT_EQ(clip->samples.size(), clip->frames() * static_cast<std::size_t>(c.channels));
    if (cut) {
      EXPECT_NEAR(clip->songSeconds, whole->seconds(), c.infoTag ? 1e-9 : 0.1);
    }
  }
}

}  // namespace
}  // namespace rodovia::test
