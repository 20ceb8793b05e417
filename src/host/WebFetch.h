#pragma once
// Downloads: pictures over http and https, audio from the game's own cache folder, and whether
// the network can be reached. Every URL the game passes comes from the player and is treated as
// untrusted; nothing here blocks the game's thread on the network or the disk.
//
// Pictures (getTexture): http:// and https:// only, at most five redirects (to http or https),
// a body of at most 16 MiB, a connection within 10 s, no stretch of 15 s below 1 KiB/s, and 60 s
// for the whole transfer. At most four transfers hold a body at once, until it is decoded
// (64 MiB of bodies in all); the others wait their turn, holding nothing. The
// picture (PNG or JPEG, CMYK JPEGs too) is decoded on a platform thread once its size, read from
// its header, is at most 8192 pixels on a side and 32 megapixels, and the file is long enough to
// hold it; the whole decode, pixels and decoder, takes at most 256 MiB.
//
// Audio (getAudioClip): a file:// URL of a file inside cacheFolder(), taken as written (no
// percent-decoding); anything else is refused before a byte is read. MPEG audio is decoded to
// an AudioClip (16-bit, the song's own rate and channels), at most an hour of it: the decode
// stops at the end of the first stream, at a change of format, at an error, or at the cap, and
// keeps what came before; a clip cut at the cap says so and how long the song is. A file in
// which no audio can be decoded is a data processing error carrying the decoder's message.
//
// Results: Success; ConnectionError when nothing usable came back (a refused URL, no
// connection, a timeout, a transfer too slow, too many redirects, a missing file);
// ProtocolError for HTTP status 400 or more; DataProcessingError for an answer that is not what
// was asked for (over the size limit, not a picture, a picture too large, not MPEG audio).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "host/WebRequest.h"

namespace rodovia {

enum class NetworkReachability {
  NotReachable,
  ReachableViaCarrierDataNetwork,
  ReachableViaLocalAreaNetwork,
};
const char* toString(NetworkReachability reachability);

enum class AudioType { Mpeg };

class WebFetch {
 public:
  virtual ~WebFetch() = default;

  // Cheap enough to ask every frame.
  virtual NetworkReachability reachability() const = 0;

  // Starts fetching `url` as a picture for a texture.
  virtual std::unique_ptr<WebRequest> getTexture(std::string_view url) = 0;
  // Starts fetching `url`, a file:// URL inside cacheFolder(), as an audio clip of `type`.
  virtual std::unique_ptr<WebRequest> getAudioClip(std::string_view url, AudioType type) = 0;

  // The largest file an audio request may need to read: its clip cap at the highest bit rate
  // MPEG audio is written at, with room for tags. A larger file cannot be a song the game plays
  // and need not be copied or read.
  virtual std::uint64_t maxAudioFileBytes() const = 0;

  // The application's temporary cache folder, an absolute path without a trailing separator:
  // the one folder that audio requests read from.
  virtual const std::filesystem::path& cacheFolder() const = 0;
};

}  // namespace rodovia
