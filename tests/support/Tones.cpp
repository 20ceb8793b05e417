#include "support/Tones.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

extern char** environ;

namespace rodovia::test {
namespace {

void put(std::ofstream& out, std::uint32_t v, int bytes) {
  // Low byte first, as WAV stores its numbers: 44100 in four bytes goes out as 44 ac 00 00.
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
}

void writeWav(const std::filesystem::path& wav, double seconds, int rate, int channels) {
  // A part of a frame is cut off. Half a second at 44100 in stereo gives 22050 frames and 88200
  // data bytes.
  const auto frames = static_cast<std::uint32_t>(seconds * rate);
  const std::uint32_t dataBytes = frames * static_cast<std::uint32_t>(channels) * 2;
  std::ofstream out(wav, std::ios::binary);
  out.write("RIFF", 4);
  // Counts all that follows this field: 4 bytes for "WAVE", 24 for the format chunk and 8 for the
  // data chunk's header, then the samples.
  put(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  put(out, 16, 4);
  put(out, 1, 2);  // PCM
  put(out, static_cast<std::uint32_t>(channels), 2);
  put(out, static_cast<std::uint32_t>(rate), 4);
  put(out, static_cast<std::uint32_t>(rate * channels * 2), 4);
  put(out, static_cast<std::uint32_t>(channels * 2), 2);
  put(out, 16, 2);
  out.write("data", 4);
  put(out, dataBytes, 4);
  for (std::uint32_t f = 0; f < frames; ++f) {
    const auto v = static_cast<std::int16_t>(8000.0 * std::sin(2 * M_PI * 440.0 * f / rate));
    for (int c = 0; c < channels; ++c) put(out, static_cast<std::uint16_t>(v), 2);
  }
}

}  // namespace

bool writeToneMp3(const std::filesystem::path& mp3, double seconds, int rate, int channels,
                  bool infoTag) {
  const std::filesystem::path wav = mp3.string() + ".wav";
  writeWav(wav, seconds, rate, channels);
  // lame would pick a lower rate for a low bit rate by itself; the file is to have `rate`.
  std::ostringstream kHz;
  kHz << rate / 1000.0;
  std::vector<std::string> args{"lame", "--quiet", "-b", "64", "--resample", kHz.str()};
  if (!infoTag) args.push_back("-t");
  args.push_back(wav.string());
  args.push_back(mp3.string());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int status = -1;
#ifndef __EMSCRIPTEN__  // the browser build starts no program: its tests have no MP3 maker
  pid_t child = 0;
  if (posix_spawnp(&child, "lame", nullptr, nullptr, argv.data(), environ) == 0)
    waitpid(child, &status, 0);
#endif
  std::filesystem::remove(wav);
  if (status != 0) ADD_FAILURE() << "lame (scripts/setup installs it) could not make " << mp3;
  return status == 0;
}

}  // namespace rodovia::test
