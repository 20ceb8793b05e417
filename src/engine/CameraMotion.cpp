#include "engine/CameraMotion.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace rodovia::camera {
namespace {

constexpr float kTurn = 6.28318531f;

}  // namespace

void Follower::follow(float goal, float smoothSeconds, float dt) {
  if (!(dt > 0.0f)) return;
  if (!(smoothSeconds > 0.0f)) return reset(goal);
  // The closed form of a critically damped spring over one step, with the exponential's
  // series to the third term (good to well under 1% for any step).
  const float omega = 2.0f / smoothSeconds;
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float gap = value - goal;
  const float pull = (rate + omega * gap) * dt;
  rate = (rate - omega * pull) * decay;
  value = goal + (gap + pull) * decay;
}

void AngleFollower::follow(float goal, float smoothSeconds, float dt) {
  // The goal taken the shorter way round from where it stands now.
  const float gap = std::remainder(goal - follower.value, kTurn);
  follower.follow(follower.value + gap, smoothSeconds, dt);
  follower.value = std::remainder(follower.value, kTurn);
}

float ease(float now, float goal, float seconds, float dt) {
  if (!(dt > 0.0f)) return now;
  if (!(seconds > 0.0f)) return goal;
  return goal + (now - goal) * std::exp(-dt / seconds);
}

float headingOf(glm::vec3 direction) {
  return std::atan2(direction.x, direction.z);
}

glm::vec3 headingDirection(float heading) {
  return {std::sin(heading), 0.0f, std::cos(heading)};
}

glm::vec3 direction(float heading, float elevation) {
  const float level = std::cos(elevation);
  return {std::sin(heading) * level, std::sin(elevation), std::cos(heading) * level};
}

glm::quat lookAlong(glm::vec3 forward) {
  const float length = glm::length(forward);
  if (!(length > 1e-6f)) return {1.0f, 0.0f, 0.0f, 0.0f};
  const glm::vec3 z = forward / length;
  // Straight up or down: any level left will do; keep the one of heading +Z.
  glm::vec3 x = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), z);
  x = glm::length(x) > 1e-6f ? glm::normalize(x) : glm::vec3(1.0f, 0.0f, 0.0f);
  const glm::vec3 y = glm::cross(z, x);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

}  // namespace rodovia::camera
