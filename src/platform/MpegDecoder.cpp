#include "platform/MpegDecoder.h"

#include <mpg123.h>

#include <algorithm>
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

// Opens a decoder for the one output format, fed by the caller.
std::variant<Handle, std::string> openDecoder() {
  int error = MPG123_OK;
  Handle handle(mpg123_new(nullptr, &error));
  if (!handle) return "cannot start the MPEG decoder: " + decoderMessage(nullptr, error);
  mpg123_handle* h = handle.get();
  const long flags = MPG123_NO_FRANKENSTEIN | MPG123_QUIET | MPG123_GAPLESS;
  if (mpg123_param(h, MPG123_ADD_FLAGS, flags, 0.0) != MPG123_OK ||
      mpg123_format_none(h) != MPG123_OK ||
      mpg123_format(h, AudioClip::kSampleRate, MPG123_STEREO, MPG123_ENC_SIGNED_16) != MPG123_OK ||
      mpg123_open_feed(h) != MPG123_OK)
    return "cannot set up the MPEG decoder: " + decoderMessage(h, MPG123_ERR);
  return handle;
}

}  // namespace

std::variant<AudioClip, std::string> decodeMpeg(const ByteSource& source, const AudioLimits& limits,
                                                const std::atomic<bool>* stop) {
  auto opened = openDecoder();
  if (auto* why = std::get_if<std::string>(&opened)) return *why;
  mpg123_handle* h = std::get<Handle>(opened).get();

  const auto maxSamples =
      static_cast<std::size_t>(limits.maxSeconds * AudioClip::kSampleRate) * AudioClip::kChannels;
  AudioClip clip;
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
        const std::size_t room = maxSamples - clip.samples.size();
        clip.samples.insert(clip.samples.end(), output.begin(),
                            output.begin() + static_cast<std::ptrdiff_t>(std::min(samples, room)));
        if (clip.samples.size() >= maxSamples) {
          ended = true;  // the cap
        } else if (rc == MPG123_NEW_FORMAT) {
          // Only the one format is allowed; a second announcement means the stream changed.
          ended = formatSeen;
          formatSeen = true;
        } else if (rc == MPG123_NEED_MORE) {
          break;
        } else if (rc == MPG123_DONE) {
          ended = true;
        } else if (rc != MPG123_OK) {
          failure = decoderMessage(h, rc);
          ended = true;
        }
      }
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
