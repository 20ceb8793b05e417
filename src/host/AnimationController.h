#pragma once
// Drives an object's animation through named boolean parameters. The game only sets the
// parameters; the scene gives what they do: clips of keyframed tracks that move objects below
// this one (host/Animation.h), and states, each playing a clip (or holding the pose it finds),
// chosen by a parameter. Every frame, after the components' own, the runtime moves to the first
// state whose parameter is true (none true: the state stays), blends the pose it left into the
// new state's over the state's transition time, and sets the animated objects' local positions
// and rotations. Colliders below a controller are moving platforms that carry what stands on them.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "host/Animation.h"
#include "host/Array.h"
#include "host/Component.h"
#include "host/Describe.h"

namespace rodovia {

class AnimationPass;

class AnimationController : public Component {
 public:
  static constexpr const char* typeName = "AnimationController";
  static void describe(Describer<AnimationController>& d);

  Array<AnimationClip> clips;
  Array<AnimationState> states;

  void setBool(std::string_view parameter, bool value) {
    auto it = parameters_.find(parameter);
    if (it == parameters_.end())
      parameters_.emplace(std::string(parameter), value);
    else
      it->second = value;
  }
  // False for a parameter that was never set.
  bool getBool(std::string_view parameter) const {
    auto it = parameters_.find(parameter);
    return it != parameters_.end() && it->second;
  }

  // The state it is in, or nothing before a parameter chose one.
  const AnimationState* currentState() const;
  // What is wrong with its clips and states as the scene set them (a state's clip that is not
  // among the clips, two clips of one name, two tracks moving one thing), or an empty text.
  std::string problem() const;

 private:
  friend class AnimationPass;  // the runtime plays the states

  // An object that the state's clip moves, with the pose it had when the state began.
  struct Moved {
    SceneObject object;
    int positionTrack = -1;  // tracks of the clip, or -1
    int rotationTrack = -1;
    glm::vec3 fromPosition{0.0f};
    glm::quat fromRotation{1.0f, 0.0f, 0.0f, 0.0f};
  };
  struct Playing {
    int state = -1;        // index in `states`
    int clip = -1;         // index in `clips`, -1 for a state that holds
    float startAt = 0.0f;  // clip time at which it began
    float elapsed = 0.0f;  // seconds since it began
    std::vector<Moved> moved;
  };

  std::map<std::string, bool, std::less<>> parameters_;
  Playing playing_;
};

}  // namespace rodovia
