#pragma once
// The small pieces of camera motion, each free of the scene so it can be checked alone: a
// critically damped follower (it reaches a moving goal without overshoot, at any frame time),
// easing, headings on the ground, and the rotation that looks along a direction.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace rodovia::camera {

// Follows a goal as a critically damped spring with a time constant of about `smoothSeconds`
// (it closes most of the gap in that time and never overshoots). Exact for any `dt`, so a
// slow frame does not make it swing.
struct Follower {
  float value = 0.0f;
  float rate = 0.0f;  // units a second

  void reset(float to) {
    value = to;
    rate = 0.0f;
  }
  void follow(float goal, float smoothSeconds, float dt);
};

// The same for an angle in radians, the shorter way round.
struct AngleFollower {
  Follower follower;
  float value() const { return follower.value; }
  void reset(float to) { follower.reset(to); }
  void follow(float goal, float smoothSeconds, float dt);
};

// `now` moved towards `goal` by the share of the gap that an exponential ease with time constant
// `seconds` closes in `dt`.
float ease(float now, float goal, float seconds, float dt);

// The heading (radians about +Y, 0 along +Z, growing towards +X) of a direction on the ground.
float headingOf(glm::vec3 direction);
// The direction on the ground of a heading.
glm::vec3 headingDirection(float heading);
// A direction `heading` round and `elevation` up (radians) from the ground.
glm::vec3 direction(float heading, float elevation);

// The rotation whose forward (+Z) points along `forward` with its up as near world up as it
// can be (its right is then level): the way a camera on a boom looks.
glm::quat lookAlong(glm::vec3 forward);

}  // namespace rodovia::camera
