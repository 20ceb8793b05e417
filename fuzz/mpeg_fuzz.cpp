// An MP3 as a song picked by the player (or a hostile file) gives it, fed to the decoder in
// pieces as a file or a download would: the first two bytes choose the pieces' sizes, the next
// whether the decoder is told the file's size. Whatever the stream holds, a clip is whole
// frames of one format the game plays, no longer than the cap, and a cut clip says so.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "platform/media/MpegDecoder.h"

namespace {

void require(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace rodovia;
  if (size < 3) return 0;
  std::uint32_t pieces = std::uint32_t{data[0]} << 8 | data[1];  // a small generator's state
  const bool sized = (data[2] & 1) != 0;
  std::span<const std::uint8_t> rest(data + 3, size - 3);

  const ByteSource source = [&](std::span<std::uint8_t> buffer) -> std::size_t {
    pieces = pieces * 1103515245u + 12345u;
    const std::size_t piece = 1 + (pieces >> 16) % 4096;  // 1 byte to 4 KiB
    const std::size_t n = std::min({piece, buffer.size(), rest.size()});
    std::memcpy(buffer.data(), rest.data(), n);
    rest = rest.subspan(n);
    return n;
  };
  AudioLimits limits;
  limits.maxSeconds = 20.0;
  const auto decoded =
      decodeMpeg(source, limits, nullptr, sized ? static_cast<std::int64_t>(size - 3) : -1);
  const auto* clip = std::get_if<AudioClip>(&decoded);
  if (clip == nullptr) return 0;
  require(clip->channels == 1 || clip->channels == 2);
  require(clip->sampleRate >= 8000 && clip->sampleRate <= 48000);
  require(clip->samples.size() % static_cast<std::size_t>(clip->channels) == 0);
  const double capFrames = std::floor(limits.maxSeconds * clip->sampleRate + 1e-6);
  require(static_cast<double>(clip->frames()) <= capFrames);
  require(!clip->cut || static_cast<double>(clip->frames()) == capFrames);
  return 0;
}
