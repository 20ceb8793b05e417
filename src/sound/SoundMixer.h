#pragma once
// Mixes the game's playing sound sources into the sound card's samples. The game's frame tells
// the mixer, once a frame, where every source stands (its clip, its playback clock, whether it
// plays); the sound card's thread asks for the next samples whenever it needs them. The two meet
// under one lock held only to swap a list, so neither ever waits for the other's work.
//
// The game's clock is what a source plays from: a source is heard from its clock's position when
// it starts (first heard, after a pause, with another clip), and from then on the mixer keeps
// its own place at the clip's rate, for smooth sound between frames; it goes back to the clock
// when the clock is rewound (the song starts over) or the two are more than kDriftSeconds apart
// (the frames ran faster or slower than the sound). A clip is never played past its end, and a
// source the game no longer tells of, or tells is not playing, is silent at once.

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "host/AudioClip.h"

namespace rodovia::sound {

// One sound source as a frame leaves it.
struct SoundVoice {
  std::uintptr_t source = 0;  // which source: the same while it lives
  std::shared_ptr<const AudioClip> clip;
  double seconds = 0.0;  // its playback clock
  bool playing = false;
};

class SoundMixer {
 public:
  static constexpr double kDriftSeconds = 0.25;

  // The output: `rate` frames a second, `channels` interleaved 16-bit samples a frame.
  SoundMixer(int rate, int channels);

  int rate() const { return rate_; }
  int channels() const { return channels_; }

  // The game's thread: where the sources stand now. `voices` is taken; what it holds afterwards
  // is what the mixer let go of, so clips are freed on the game's thread, not the sound card's.
  void tell(std::vector<SoundVoice>& voices);
  // The sound card's thread: fills `out` (whole frames) with the next samples.
  void mix(std::span<std::int16_t> out);

 private:
  // Where the mixer plays a source, in the clip's frames. The clip is one the heard list holds.
  struct Cursor {
    std::uintptr_t source = 0;
    const AudioClip* clip = nullptr;
    double frame = 0.0;
    double clock = 0.0;  // the clock last told
  };
  void follow();  // brings the cursors in line with a new heard list
  void add(const Cursor& cursor, std::span<float> into) const;

  const int rate_;
  const int channels_;

  std::mutex mutex_;
  std::vector<SoundVoice> told_;  // the latest news, waiting for the next mix
  bool fresh_ = false;

  // The sound card's thread alone.
  std::vector<SoundVoice> heard_;  // the news the mixer plays from
  std::vector<Cursor> cursors_;
  std::vector<Cursor> nextCursors_;
  std::vector<float> sum_;
};

}  // namespace rodovia::sound
