#include "engine/AnimationSampling.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "host/Rotation.h"

namespace rodovia {

namespace {

// The keys either side of `time` and how far it lies from the first towards the second, as the
// track's interpolation shapes it.
struct Span {
  const AnimationKey* from;
  const AnimationKey* to;
  float share;
};

Span spanAt(const AnimationTrack& track, float time) {
  const auto& keys = track.keys;
  if (time <= keys.front().time) return {&keys.front(), &keys.front(), 0.0f};
  if (time >= keys.back().time) return {&keys.back(), &keys.back(), 0.0f};
  // The first key after `time`; keys go in increasing time.
  const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const AnimationKey& k) { return t < k.time; });
  const AnimationKey& to = *next;
  const AnimationKey& from = *(next - 1);
  float share = (time - from.time) / (to.time - from.time);
  if (track.interpolation == "smooth") share = share * share * (3.0f - 2.0f * share);
  return {&from, &to, share};
}

}  // namespace

float clipTime(const AnimationClip& clip, float elapsed) {
  if (!(elapsed > 0.0f)) return 0.0f;
  if (clip.loop && clip.length > 0.0f) return std::fmod(elapsed, clip.length);
  return std::min(elapsed, clip.length);
}

glm::vec3 samplePosition(const AnimationTrack& track, float time) {
  if (track.keys.empty()) return glm::vec3(0.0f);
  const Span s = spanAt(track, time);
  return glm::mix(s.from->value, s.to->value, s.share);
}

glm::quat sampleRotation(const AnimationTrack& track, float time) {
  if (track.keys.empty()) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  const Span s = spanAt(track, time);
  // Spherical, so that a turn between two keys goes at an even rate (glm takes the shorter arc).
  return glm::normalize(glm::slerp(rotationFromEulerDegrees(s.from->value),
                                   rotationFromEulerDegrees(s.to->value), s.share));
}

float blendWeight(float elapsed, float transition) {
  if (!(transition > 0.0f)) return 1.0f;
  return std::clamp(elapsed / transition, 0.0f, 1.0f);
}

float nearestTime(const AnimationClip& clip,
                  const std::function<float(const AnimationTrack&, float)>& distance) {
  if (!(clip.length > 0.0f) || clip.tracks.empty()) return 0.0f;
  const auto cost = [&](float t) {
    float sum = 0.0f;
    for (const AnimationTrack& track : clip.tracks) sum += distance(track, t);
    return sum;
  };
  // A coarse pass over the clip finds the stretch; halving steps about the best time close in.
  constexpr int kSamples = 64;
  float step = clip.length / kSamples;
  float best = 0.0f;
  float bestCost = cost(0.0f);
  for (int i = 1; i <= kSamples; ++i) {
    const float t = std::min(clip.length, static_cast<float>(i) * step);
    const float c = cost(t);
    if (c < bestCost) {
      best = t;
      bestCost = c;
    }
  }
  for (int round = 0; round < 20; ++round) {
    step /= 2.0f;
    for (const float t : {best - step, best + step}) {
      if (t < 0.0f || t > clip.length) continue;
      const float c = cost(t);
      if (c < bestCost) {
        best = t;
        bestCost = c;
      }
    }
  }
  return best;
}

}  // namespace rodovia
