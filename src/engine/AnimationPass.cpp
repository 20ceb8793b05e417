#include "engine/AnimationPass.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/AnimationSampling.h"
#include "engine/Scene.h"
#include "host/AnimationController.h"
#include "host/Rotation.h"

namespace rodovia {

void AnimationPass::advance(Scene& scene, float frameSeconds) {
  for (const Scene::Listed& l : scene.ofClass<AnimationController>()) {
    if (!l.component->enabled() || !scene.activeInWorldAt(l.slot)) continue;
    play(scene, static_cast<AnimationController&>(*l.component), frameSeconds);
  }
}

void AnimationPass::play(Scene& scene, AnimationController& c, float frameSeconds) {
  const auto& states = c.states.peek();
  if (!states) return;
  // The first state whose parameter is true; with none, the state stays.
  for (std::size_t i = 0; i < states->size(); ++i) {
    if (!c.getBool((*states)[i].when)) continue;
    if (static_cast<int>(i) != c.playing_.state) enter(scene, c, static_cast<int>(i));
    break;
  }
  AnimationController::Playing& p = c.playing_;
  const auto& clips = c.clips.peek();
  if (p.state < 0 || p.clip < 0 || !clips || static_cast<std::size_t>(p.clip) >= clips->size())
    return;  // nothing chosen yet, or a state that holds the pose it found
  const AnimationClip& clip = (*clips)[static_cast<std::size_t>(p.clip)];
  const AnimationState& state = (*states)[static_cast<std::size_t>(p.state)];
  if (frameSeconds > 0.0f) p.elapsed += frameSeconds;
  const float time = clipTime(clip, p.startAt + p.elapsed);
  const float weight = blendWeight(p.elapsed, state.transition);
  for (const AnimationController::Moved& m : p.moved) {
    if (!m.object.alive()) continue;
    if (m.positionTrack >= 0) {
      const glm::vec3 to =
          samplePosition(clip.tracks[static_cast<std::size_t>(m.positionTrack)], time);
      scene.setLocalPosition(m.object, glm::mix(m.fromPosition, to, weight));
    }
    if (m.rotationTrack >= 0) {
      const glm::quat to =
          sampleRotation(clip.tracks[static_cast<std::size_t>(m.rotationTrack)], time);
      m.object.setLocalRotation(nlerp(m.fromRotation, to, weight));
    }
  }
}

void AnimationPass::enter(Scene& scene, AnimationController& c, int stateIndex) {
  AnimationController::Playing& p = c.playing_;
  p = {};
  p.state = stateIndex;
  const AnimationState& state = (*c.states.peek())[static_cast<std::size_t>(stateIndex)];
  const auto& clips = c.clips.peek();
  if (state.clip.empty() || !clips) return;
  for (std::size_t i = 0; i < clips->size(); ++i)
    if ((*clips)[i].name == state.clip) p.clip = static_cast<int>(i);
  if (p.clip < 0) return;  // `rodovia check` names the missing clip; the state holds
  const AnimationClip& clip = (*clips)[static_cast<std::size_t>(p.clip)];
  const std::string owner = c.object().path();
  // Each object once, with both its tracks and the pose it has now, which the clip blends from.
  std::vector<int> movedBy(clip.tracks.size(), -1);
  for (std::size_t t = 0; t < clip.tracks.size(); ++t) {
    const AnimationTrack& track = clip.tracks[t];
    const SceneObject target = scene.find(owner + "/" + track.path);
    if (!target.alive()) continue;
    int index = -1;
    for (std::size_t m = 0; m < p.moved.size(); ++m)
      if (p.moved[m].object == target) index = static_cast<int>(m);
    if (index < 0) {
      p.moved.push_back({target, -1, -1, scene.localPosition(target), target.localRotation()});
      index = static_cast<int>(p.moved.size() - 1);
    }
    (track.property == "rotation" ? p.moved[static_cast<std::size_t>(index)].rotationTrack
                                  : p.moved[static_cast<std::size_t>(index)].positionTrack) =
        static_cast<int>(t);
    movedBy[t] = index;
  }
  if (state.from != "nearest") return;
  p.startAt = nearestTime(clip, [&](const AnimationTrack& track, float time) {
    const auto t = static_cast<std::size_t>(&track - clip.tracks.data());
    if (movedBy[t] < 0) return 0.0f;
    const AnimationController::Moved& m = p.moved[static_cast<std::size_t>(movedBy[t])];
    if (track.property == "rotation")
      return glm::radians(angleBetweenDegrees(sampleRotation(track, time), m.fromRotation));
    return glm::distance(samplePosition(track, time), m.fromPosition);
  });
}

}  // namespace rodovia
