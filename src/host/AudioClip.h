#pragma once
// Decoded audio, in the one format the game plays: 16-bit signed samples, two channels
// interleaved (left, right), 44 100 frames a second.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rodovia {

struct AudioClip {
  static constexpr int kSampleRate = 44100;
  static constexpr int kChannels = 2;

  std::vector<std::int16_t> samples;  // kChannels per frame

  std::size_t frames() const { return samples.size() / kChannels; }
  double seconds() const { return static_cast<double>(frames()) / kSampleRate; }
};

}  // namespace rodovia
