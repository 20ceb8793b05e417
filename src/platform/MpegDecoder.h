#pragma once
// Decodes MPEG audio (MP3) with libmpg123 into the game's one clip format, 44 100 Hz stereo
// 16-bit, whatever the file holds: mpg123 converts the rate and the channels. The decoder is fed
// the bytes in pieces, refuses any other output format, and does not splice streams together
// (MPG123_NO_FRANKENSTEIN): the decode ends at the end of the first stream, at a change of
// format, at an error, or once the clip reaches its cap, and keeps what came before.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <variant>

#include "host/AudioClip.h"

namespace rodovia {

struct AudioLimits {
  double maxSeconds = 600.0;  // longer audio is cut here
};

// Fills the buffer with the next bytes of the file; 0 at its end. Throws for a read error.
using ByteSource = std::function<std::size_t(std::span<std::uint8_t>)>;

// The clip, or why no audio could be decoded (the decoder's message where it gave one).
// `stop`, when set, is polled between pieces: the decode then ends with "stopped".
std::variant<AudioClip, std::string> decodeMpeg(const ByteSource& source, const AudioLimits& limits,
                                                const std::atomic<bool>* stop = nullptr);

}  // namespace rodovia
