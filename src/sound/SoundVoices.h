#pragma once
// What the mixer is to play this frame, read off the scene: every sound source with its clip and
// its playback clock. A sound device (the window's, the browser's) tells the mixer these each
// frame; the scene itself never reaches the device's thread.

#include <vector>

#include "sound/SoundMixer.h"

namespace rodovia {
class Scene;
struct TypeDescription;
}  // namespace rodovia

namespace rodovia::sound {

// Every SoundSource of `scene` (components of type `soundSource`) as a voice into `out`: playing
// while it plays, is enabled and stands on an active object, since only then does its clock run.
void gatherVoices(Scene& scene, const TypeDescription* soundSource, std::vector<SoundVoice>& out);

}  // namespace rodovia::sound
