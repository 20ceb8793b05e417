#pragma once
// Decoded audio as the game keeps it: 16-bit signed samples, interleaved, at the song's own rate
// and with its own number of channels (a mono song stays mono), so that an hour of stereo at
// 44.1 kHz takes about 635 MB and an hour of mono half that.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rodovia {

struct AudioClip {
  int sampleRate = 44100;             // frames a second
  int channels = 2;                   // samples a frame, interleaved (left, right for two)
  std::vector<std::int16_t> samples;  // `channels` per frame

  // The decoder stopped at its cap, so the clip holds only the start of the song; songSeconds
  // is then the whole song's length as its file gives it, or 0 when the file does not say.
  bool cut = false;
  double songSeconds = 0.0;

  std::size_t frames() const {
    return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
  }
  double seconds() const {
    return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0;
  }
};

}  // namespace rodovia
