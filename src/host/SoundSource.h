#pragma once
// Plays one audio clip. It holds its current clip and a playback clock: play starts the clock
// (from where a pause left it, or from the start), pause holds it, and once the clock reaches
// the clip's end the source stops by itself and rewinds. The clock advances by the frame time in
// the source's per-frame pass, so it runs while the source is enabled on an active object.

#include <memory>

#include "host/AudioClip.h"
#include "host/Component.h"
#include "host/Describe.h"

namespace rodovia {

class SoundSource : public Component {
 public:
  static constexpr const char* typeName = "SoundSource";
  static void describe(Describer<SoundSource>&) {}

  // Replaces the clip; playback stops and rewinds. Null leaves the source without a clip.
  void setClip(std::shared_ptr<const AudioClip> clip);
  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }

  // Nothing happens without a clip.
  void play();
  void pause();
  // False while paused or stopped, and once the clip has ended.
  bool isPlaying() const { return playing_; }
  // Seconds into the clip.
  double time() const { return time_; }

  void onFrame() override;

 private:
  std::shared_ptr<const AudioClip> clip_;
  bool playing_ = false;
  double time_ = 0.0;
};

}  // namespace rodovia
