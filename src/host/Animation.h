#pragma once
// What an AnimationController plays, as a scene file gives it: clips of keyframed tracks that
// move objects below the controller's own, and the states that its boolean parameters choose.
//
//   "clips": [{"name": "Up", "length": 4, "tracks": [
//       {"path": "Cabin", "property": "position", "interpolation": "smooth",
//        "keys": [[0, [0, 0, 0]], [4, [0, 6, 0]]]}]}],
//   "states": [{"name": "GoingUp", "clip": "Up", "when": "Up", "transition": 0.5,
//               "from": "nearest"}]
//
// A track's keys are [time, [x, y, z]] in increasing time: a local position in metres, or a local
// rotation as Euler angles in degrees (R = Ry(y) * Rx(x) * Rz(z)), turned along the shorter arc
// between keys. Before its first key a track holds the first value, after its last the last.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace rodovia {

struct AnimationKey {
  float time = 0.0f;  // seconds from the clip's start
  glm::vec3 value{0.0f};
  bool operator==(const AnimationKey&) const = default;
};

struct AnimationTrack {
  std::string path;                      // an object below the controller's: "Cabin/Door"
  std::string property = "position";     // "position" or "rotation", in its parent's frame
  std::string interpolation = "linear";  // "linear", or "smooth": easing in and out of each key
  std::vector<AnimationKey> keys;
  bool operator==(const AnimationTrack&) const = default;
};

struct AnimationClip {
  std::string name;
  float length = 0.0f;  // seconds; past it the clip holds its last pose, or starts again
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  bool operator==(const AnimationClip&) const = default;
};

struct AnimationState {
  std::string name;
  std::string clip;          // the clip it plays; none: it holds the pose where it finds it
  std::string when;          // the boolean parameter that chooses it
  float transition = 0.25f;  // seconds over which the pose it leaves blends into its own
  // Where its clip starts: at its "start", or at the time whose pose is "nearest" the pose it
  // finds, so a lift called back half way goes on from where it is.
  std::string from = "start";
  bool operator==(const AnimationState&) const = default;
};

}  // namespace rodovia
