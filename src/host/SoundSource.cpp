/*
 * Runs a playback clock that play and pause switch and onFrame advances.
 */
#include "host/SoundSource.h"

#include <utility>

#include "host/Services.h"

namespace rodovia {

void SoundSource::setClip(std::shared_ptr<const AudioClip> clip) {
  clip_ = std::move(clip);
  playing_ = false;
  time_ = 0.0;
}

void SoundSource::play() {
  if (clip_ != nullptr) playing_ = true;
}

void SoundSource::pause() {
  playing_ = false;
}

void SoundSource::onFrame() {
  // While playing_ is true there is a clip: play needs one and setClip clears the flag.
  if (!playing_) return;
  time_ += services().frameTime();
  if (time_ >= clip_->seconds()) {
    playing_ = false;
    time_ = 0.0;
  }
}

}  // namespace rodovia
