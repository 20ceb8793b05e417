#pragma once
// Where an animation's tracks put things at a time, and how a state's pose blends in: the
// arithmetic of the animation pass, apart from the scene so that it can be tested by itself.

#include <functional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "host/Animation.h"

namespace rodovia {

// The clip's own time after `elapsed` seconds of playing: up to its length and held there, or
// round again for a clip that loops.
float clipTime(const AnimationClip& clip, float elapsed);

// A track's value at `time`: the first key's before it, the last's after it, and between two
// keys the way the track's interpolation goes ("smooth" eases out of one key and into the next).
glm::vec3 samplePosition(const AnimationTrack& track, float time);
// Keys are Euler degrees; between two keys the rotation turns evenly along the shorter arc.
glm::quat sampleRotation(const AnimationTrack& track, float time);

// How far the pose a state left has blended into the state's own, `elapsed` seconds into a
// transition of `transition` seconds: 0 to 1 (1 at once for no transition).
float blendWeight(float elapsed, float transition);

// The clip time in [0, length] whose pose lies nearest the pose `current` gives for each track:
// metres for positions, radians for rotations, summed over the tracks.
float nearestTime(const AnimationClip& clip,
                  const std::function<float(const AnimationTrack&, float time)>& distance);

}  // namespace rodovia
