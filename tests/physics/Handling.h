#pragma once
// Measurements of how a car drives on level ground, as a driver would take them: a sprint, a top
// speed run, a stop from 100 km/h, the turning circle at full lock, a full-lock turn at speed, a
// steady corner, and a lane change. Each starts a car of its own on a fresh track.

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "physics/Track.h"

namespace rodovia::physics::test {

inline constexpr float kStep = 1.0f / 60.0f;
inline constexpr float kG = 9.81f;

// The car's right (its -X), and that direction made level.
inline glm::vec3 rightOf(const Pose& pose) {
  return pose.rotation * glm::vec3(-1, 0, 0);
}
inline glm::vec3 levelRightOf(const Pose& pose) {
  const glm::vec3 right = rightOf(pose);
  return glm::normalize(glm::vec3(right.x, 0, right.z));
}
inline float headingDeg(const Pose& pose) {
  const glm::vec3 f = forwardOf(pose);
  return glm::degrees(std::atan2(f.x, f.z));
}

class Handling {
 public:
  explicit Handling(const VehicleParams& params) : params_(params) {}

  // Seconds from rest to 100 km/h at full throttle (60 when it never gets there).
  float zeroTo100() {
    Track t;
    const VehicleId car = t.car(0, 0, 0, params_);
    t.run(0.5f);
    t.world.setInput(car, {1, 0, false});
    for (int i = 0; i < 60 * 60; ++i) {
      t.world.step(kStep);
      if (kmh(t.world.forwardSpeed(car)) >= 100) return (i + 1) * kStep;
    }
    return 60;
  }

  // Km/h after two minutes at full throttle.
  float topSpeed() {
    Track t;
    const VehicleId car = t.car(0, 0, 0, params_);
    t.world.setInput(car, {1, 0, false});
    t.run(120);
    return kmh(t.world.forwardSpeed(car));
  }

  // Metres from the moment the brake goes on at 100 km/h to rest; and the most the nose dives on
  // the way, in degrees.
  struct Stop {
    float metres, diveDeg;
  };
  Stop brakeFrom100() {
    Track t;
    const VehicleId car = t.car(0, 0, 0, params_);
    t.driveUpTo(car, 100, 40);
    const glm::vec3 from = t.world.pose(car).position;
    t.world.setInput(car, {0, 0, true});
    float dive = 0;
    for (int i = 0; i < 20 * 60 && t.world.forwardSpeed(car) > 0.05f; ++i) {
      t.world.step(kStep);
      dive = std::max(dive, -glm::degrees(std::asin(forwardOf(t.world.pose(car)).y)));
    }
    return {horizontalDistance(t.world.pose(car).position, from), dive};
  }

  // Metres across the circle the chassis centre draws at full right lock at walking pace.
  float turningCircle() {
    Track t;
    const VehicleId car = t.car(0, 0, 0, params_);
    holdSpeed(t, car, 2.0f, 1.0f, 6);
    std::vector<glm::vec3> path;
    for (int i = 0; i < 24 * 60; ++i) {
      holdSpeed(t, car, 2.0f, 1.0f, kStep);
      path.push_back(t.world.pose(car).position);
    }
    float across = 0;
    for (std::size_t a = 0; a < path.size(); a += 4)
      for (std::size_t b = a; b < path.size(); b += 4)
        across = std::max(across, horizontalDistance(path[a], path[b]));
    return across;
  }

  // The most sideways acceleration, in g over a quarter of a second, while the wheels go to full
  // lock at 80 km/h and are held there with the throttle off.
  float fullLockGrip() {
    Track t;
    const VehicleId car = t.car(0, 0, 0, params_);
    t.driveUpTo(car, 80, 40);
    t.world.setInput(car, {0, 1, false});
    return mostSideways(t, car, 3).g;
  }

  // Body roll in degrees per g of sideways acceleration in a steady corner at 60 km/h.
  float rollPerG() {
    Track t;
    const VehicleId car = t.car(0, 0, 0, params_);
    t.driveUpTo(car, 60, 40);
    holdSpeed(t, car, 60 / 3.6f, 0.5f, 4);
    float g = 0, roll = 0;
    const int samples = 60;
    for (int i = 0; i < samples; ++i) {
      const glm::vec3 before = t.world.velocity(car);
      holdSpeed(t, car, 60 / 3.6f, 0.5f, kStep);
      const Pose pose = t.world.pose(car);
      g += glm::dot((t.world.velocity(car) - before) / kStep, levelRightOf(pose)) / kG / samples;
      // Leaning out of a right-hand turn: its left side dips, its right rises.
      roll += glm::degrees(std::asin(rightOf(pose).y)) / samples;
    }
    return roll / g;
  }

  // A 30 % steer one way for 0.6 s and back the other way for 0.6 s at 63 km/h: how far the
  // heading swings (degrees) and how far the car moves sideways (metres) once straight again.
  struct LaneChange {
    float headingDeg, sideways;
  };
  LaneChange laneChange() {
    Track t;
    const VehicleId car = t.car(0, 0, 0, params_);
    t.driveUpTo(car, 63, 40);
    const Pose start = t.world.pose(car);
    float swing = 0;
    auto hold = [&](float steer, float seconds) {
      t.world.setInput(car, {0.3f, steer, false});
      for (int i = 0; i < std::lround(seconds * 60); ++i) {
        t.world.step(kStep);
        swing = std::max(swing, std::abs(headingDeg(t.world.pose(car)) - headingDeg(start)));
      }
    };
    hold(0.3f, 0.6f);
    hold(-0.3f, 0.6f);
    hold(0, 1);
    const glm::vec3 moved = t.world.pose(car).position - start.position;
    return {swing, std::abs(glm::dot(moved, levelRightOf(start)))};
  }

 private:
  struct Sideways {
    float g;
  };
  static Sideways mostSideways(Track& t, VehicleId car, float seconds) {
    std::vector<float> lateral;
    for (int i = 0; i < std::lround(seconds * 60); ++i) {
      const glm::vec3 before = t.world.velocity(car);
      t.world.step(kStep);
      const glm::vec3 a = (t.world.velocity(car) - before) / kStep;
      lateral.push_back(glm::dot(a, levelRightOf(t.world.pose(car))) / kG);
    }
    float most = 0;
    const std::size_t window = 15;
    for (std::size_t i = 0; i + window <= lateral.size(); ++i) {
      float sum = 0;
      for (std::size_t k = i; k < i + window; ++k) sum += lateral[k];
      most = std::max(most, std::abs(sum / window));
    }
    return {most};
  }

  // Steers at `steer` and works the throttle and brake to keep `speed` (m/s).
  static void holdSpeed(Track& t, VehicleId car, float speed, float steer, float seconds) {
    for (int i = 0; i < std::max<long>(std::lround(seconds * 60), 1); ++i) {
      const float error = speed - t.world.forwardSpeed(car);
      t.world.setInput(car, {std::clamp(error * 2, -1.0f, 1.0f), steer, false});
      t.world.step(kStep);
    }
  }

  VehicleParams params_;
};

}  // namespace rodovia::physics::test
