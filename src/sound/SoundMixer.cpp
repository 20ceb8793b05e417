#include "sound/SoundMixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace rodovia::sound {

SoundMixer::SoundMixer(int rate, int channels)
    : rate_(std::max(rate, 1)), channels_(std::max(channels, 1)) {}

void SoundMixer::tell(std::vector<SoundVoice>& voices) {
  // Swapped, not copied: the lock is held for a swap, and what comes back (the list before, or
  // the one the mixer played from) is freed by the caller, on the game's thread.
  std::scoped_lock lock(mutex_);
  told_.swap(voices);
  fresh_ = true;
}

void SoundMixer::follow() {
  nextCursors_.clear();
  for (const SoundVoice& voice : heard_) {
    if (!voice.playing || voice.clip == nullptr || voice.clip->frames() == 0 ||
        voice.clip->sampleRate <= 0)
      continue;
    const AudioClip* clip = voice.clip.get();
    const double clock = std::max(voice.seconds, 0.0) * clip->sampleRate;
    auto same = std::find_if(cursors_.begin(), cursors_.end(), [&](const Cursor& c) {
      return c.source == voice.source && c.clip == clip;
    });
    Cursor cursor{voice.source, clip, clock, voice.seconds};
    // Heard before, its clock not rewound (the game's clock goes back only when the song starts
    // over) and still near it: it plays on from where the mixer is.
    if (same != cursors_.end() && voice.seconds >= same->clock &&
        std::abs(same->frame - clock) <= kDriftSeconds * clip->sampleRate)
      cursor.frame = same->frame;
    nextCursors_.push_back(cursor);
  }
  // The old cursors may name clips of the list before, which the game's thread may free from its
  // next tell on: none of them is kept.
  cursors_.swap(nextCursors_);
}

void SoundMixer::add(const Cursor& cursor, std::span<float> into) const {
  const AudioClip& clip = *cursor.clip;
  const std::size_t frames = clip.frames();
  const int in = clip.channels;
  const double step = static_cast<double>(clip.sampleRate) / rate_;
  const std::size_t outFrames = into.size() / static_cast<std::size_t>(channels_);
  double position = cursor.frame;
  for (std::size_t f = 0; f < outFrames && position < static_cast<double>(frames); ++f) {
    // Linear between the two frames around the position; the last frame stands alone.
    const auto at = static_cast<std::size_t>(position);
    const auto next = std::min(at + 1, frames - 1);
    const auto weight = static_cast<float>(position - static_cast<double>(at));
    auto sample = [&](int channel) {
      const float a = clip.samples[at * static_cast<std::size_t>(in) + channel];
      const float b = clip.samples[next * static_cast<std::size_t>(in) + channel];
      return a + (b - a) * weight;
    };
    float* frame = &into[f * static_cast<std::size_t>(channels_)];
    if (in == 1) {
      const float s = sample(0);
      for (int c = 0; c < channels_; ++c) frame[c] += s;
    } else if (channels_ == 1) {
      float s = 0.0f;
      for (int c = 0; c < in; ++c) s += sample(c);
      frame[0] += s / static_cast<float>(in);
    } else {
      // Channel for channel; outputs the clip has no channel for stay silent.
      for (int c = 0; c < std::min(in, channels_); ++c) frame[c] += sample(c);
    }
    position += step;
  }
}

void SoundMixer::mix(std::span<std::int16_t> out) {
  {
    std::scoped_lock lock(mutex_);
    if (fresh_) {
      heard_.swap(told_);
      fresh_ = false;
      // Under the lock: the list just given back still holds the clips the cursors name.
      follow();
    }
  }
  sum_.assign(out.size(), 0.0f);
  const std::size_t outFrames = out.size() / static_cast<std::size_t>(channels_);
  for (Cursor& cursor : cursors_) {
    add(cursor, sum_);
    cursor.frame += static_cast<double>(outFrames) * cursor.clip->sampleRate / rate_;
  }
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<std::int16_t>(std::clamp(std::lround(sum_[i]), -32768L, 32767L));
}

}  // namespace rodovia::sound
