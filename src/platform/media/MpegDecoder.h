#pragma once
// Decodes MPEG audio (MP3) with libmpg123 into 16-bit samples at the song's own rate and with its
// own channels: nothing is resampled or spread over two channels, so a clip costs no more than
// the song needs. The decoder is fed the bytes in pieces, takes only 16-bit output, and does not
// splice streams together (MPG123_NO_FRANKENSTEIN): the decode ends at the end of the first
// stream, at a change of format, at an error, or once the clip reaches its cap, and keeps what
// came before. A clip cut at the cap is marked so, with the song's whole length where the file
// tells it (its header, or its size and bit rate).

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
  // Longer audio is cut here: an hour, about 635 MB of 44.1 kHz stereo.
  double maxSeconds = 3600.0;
};

// The largest MPEG file that `limits` could need read: maxSeconds at 640 kbit/s (free-format
// MPEG audio, above every standard bit rate), and 16 MiB of tags and cover pictures. An hour
// gives 304 777 216 bytes.
std::uint64_t largestMpegFile(const AudioLimits& limits);

// Fills the buffer with the next bytes of the file; 0 at its end. Throws for a read error.
using ByteSource = std::function<std::size_t(std::span<std::uint8_t>)>;

// The clip, or why no audio could be decoded (the decoder's message where it gave one).
// `stop`, when set, is polled between pieces: the decode then ends with "stopped".
// `sourceBytes`, the file's size when known (else -1), lets the decoder tell the length of a
// song whose header does not give it, and size the clip once rather than grow it.
std::variant<AudioClip, std::string> decodeMpeg(const ByteSource& source, const AudioLimits& limits,
                                                const std::atomic<bool>* stop = nullptr,
                                                std::int64_t sourceBytes = -1);

}  // namespace rodovia
