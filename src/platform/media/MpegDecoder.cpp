#include "platform/media/MpegDecoder.h"

#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <new>
#include <vector>

namespace rodovia {
namespace {

struct HandleDeleter {
  void operator()(mpg123_handle* handle) const { mpg123_delete(handle); }
};
using Handle = std::unique_ptr<mpg123_handle, HandleDeleter>;

std::string decoderMessage(mpg123_handle* handle, int code) {
  const char* text = handle != nullptr ? mpg123_strerror(handle) : mpg123_plain_strerror(code);
  return text != nullptr ? text : "error " + std::to_string(code);
}

// Opens a decoder fed by the caller, for 16-bit output at any rate the format knows, mono or
// stereo, whichever the stream has: the first format mpg123 announces is the clip's.
std::variant<Handle, std::string> openDecoder(std::int64_t sourceBytes) {
  int error = MPG123_OK;
  Handle handle(mpg123_new(nullptr, &error));
  if (!handle) return "cannot start the MPEG decoder: " + decoderMessage(nullptr, error);
  mpg123_handle* h = handle.get();
  const long flags = MPG123_NO_FRANKENSTEIN | MPG123_QUIET | MPG123_GAPLESS;
  bool ok = mpg123_param(h, MPG123_ADD_FLAGS, flags, 0.0) == MPG123_OK &&
            mpg123_format_none(h) == MPG123_OK;
  const long* rates = nullptr;
  std::size_t count = 0;
  mpg123_rates(&rates, &count);
  for (std::size_t i = 0; ok && i < count; ++i)
    ok = mpg123_format(h, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16) == MPG123_OK;
  ok = ok && mpg123_open_feed(h) == MPG123_OK;
  if (ok && sourceBytes > 0) ok = mpg123_set_filesize(h, static_cast<off_t>(sourceBytes)) == 0;
  if (!ok) return "cannot set up the MPEG decoder: " + decoderMessage(h, MPG123_ERR);
  return handle;
}

// The song's length in frames as mpg123 knows it now (exact from a header, else estimated from
// the file's size); 0 when it does not.
std::size_t songFrames(mpg123_handle* h) {
  const off_t length = mpg123_length(h);
  return length > 0 ? static_cast<std::size_t>(length) : 0;
}

// Takes the first announced format as the clip's; false when it is not one the clip holds.
bool takeFormat(mpg123_handle* h, AudioClip& clip) {
  long rate = 0;
  int channels = 0;
  int encoding = 0;
  if (mpg123_getformat(h, &rate, &channels, &encoding) != MPG123_OK || rate <= 0 || channels < 1 ||
      channels > 2 || encoding != MPG123_ENC_SIGNED_16)
    return false;
  clip.sampleRate = static_cast<int>(rate);
  clip.channels = channels;
  return true;
}

}  // namespace

std::uint64_t largestMpegFile(const AudioLimits& limits) {
  constexpr double kMostBytesASecond = 640'000.0 / 8;
  constexpr std::uint64_t kTags = 16u << 20;
  return static_cast<std::uint64_t>(std::max(0.0, limits.maxSeconds) * kMostBytesASecond) + kTags;
}

std::variant<AudioClip, std::string> decodeMpeg(const ByteSource& source, const AudioLimits& limits,
                                                const std::atomic<bool>* stop,
                                                std::int64_t sourceBytes) {
  auto opened = openDecoder(sourceBytes);
  if (auto* why = std::get_if<std::string>(&opened)) return *why;
  mpg123_handle* h = std::get<Handle>(opened).get();

  AudioClip clip;
  std::size_t maxFrames = 0;   // known once the format is
  std::size_t maxSamples = 0;  // maxFrames of every channel
  std::vector<std::uint8_t> input(64 * 1024);
  std::vector<std::int16_t> output(32 * 1024);
  bool formatSeen = false;
  std::string failure;
  try {
    bool ended = false;
    while (!ended) {
      if (stop != nullptr && stop->load(std::memory_order_acquire)) return std::string("stopped");
      const std::size_t got = source(input);
      if (got == 0) break;  // the end of the file
      if (mpg123_feed(h, input.data(), got) != MPG123_OK) {
        failure = decoderMessage(h, MPG123_ERR);
        break;
      }
      while (!ended) {
        std::size_t bytes = 0;
        const int rc = mpg123_read(h, output.data(), output.size() * sizeof(std::int16_t), &bytes);
        const std::size_t samples = bytes / sizeof(std::int16_t);
        if (samples > 0 && !formatSeen) {
          failure = "audio before its format";
          break;
        }
        const std::size_t room = maxSamples - clip.samples.size();
        clip.samples.insert(clip.samples.end(), output.begin(),
                            output.begin() + static_cast<std::ptrdiff_t>(std::min(samples, room)));
        if (samples > room) {
          // More than the cap holds: the song goes on past it. A song exactly as long as the cap
          // ends with no more samples, and is whole.
          clip.cut = true;
          const std::size_t length = songFrames(h);
          if (length > maxFrames) clip.songSeconds = static_cast<double>(length) / clip.sampleRate;
          ended = true;
        } else if (rc == MPG123_NEW_FORMAT) {
          // One format a clip; a second announcement means the stream changed.
          if (formatSeen || !takeFormat(h, clip)) {
            if (!formatSeen) failure = "an MPEG format the game cannot hold";
            ended = true;
            continue;
          }
          formatSeen = true;
          // To the frame: a cap given as a clip's own length takes that clip whole.
          const double frames = std::floor(limits.maxSeconds * clip.sampleRate + 1e-6);
          maxFrames = static_cast<std::size_t>(std::clamp(frames, 0.0, 1e15));
          maxSamples = maxFrames * static_cast<std::size_t>(clip.channels);
          // Sized once where the length is known, so that an hour's clip is not copied as it
          // grows; a little room for an estimate that falls short.
          clip.samples.reserve(std::min(songFrames(h) + 4096, maxFrames) *
                               static_cast<std::size_t>(clip.channels));
        } else if (rc == MPG123_NEED_MORE) {
          break;
        } else if (rc == MPG123_DONE) {
          ended = true;
        } else if (rc != MPG123_OK) {
          failure = decoderMessage(h, rc);
          ended = true;
        }
      }
      if (!failure.empty() && clip.samples.empty()) break;
    }
  } catch (const std::bad_alloc&) {
    return std::string("out of memory for the audio");
  } catch (const std::exception& e) {
    return std::string("cannot read the audio: ") + e.what();
  }
  if (clip.samples.empty())
    return failure.empty() ? std::string("no MPEG audio found in the file") : failure;
  return clip;
}

}  // namespace rodovia
