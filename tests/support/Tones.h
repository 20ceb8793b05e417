#pragma once
// MP3 files made for tests: a sine tone written as a WAV file and encoded with Debian's `lame`.

#include <filesystem>

namespace rodovia::test {

// Writes `seconds` of a 440 Hz tone at `rate` frames a second over `channels` channels to `mp3`,
// an MP3 of that rate.
// `infoTag` false leaves out the header that announces the stream's length. Returns false, with
// a test failure, when lame cannot make it.
bool writeToneMp3(const std::filesystem::path& mp3, double seconds, int rate = 44100,
                  int channels = 2, bool infoTag = true);

}  // namespace rodovia::test
