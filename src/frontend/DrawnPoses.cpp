#include "frontend/DrawnPoses.h"

#include <optional>

#include "engine/Simulation.h"
#include "frontend/SceneScan.h"

namespace rodovia::frontend {

void DrawnPoses::newScan(const Simulation* simulation) {
  simulation_ = simulation;
  ++scan_;
  shifts_.clear();
}

void DrawnPoses::see(std::uint32_t slot, std::int32_t shift) {
  if (slot >= seen_.size()) {
    seen_.resize(slot + 1, 0);
    shiftBySlot_.resize(slot + 1, kNoShift);
  }
  seen_[slot] = scan_;
  shiftBySlot_[slot] = shift;
}

void DrawnPoses::offerBody(SceneObject object, WorldRotations& rotations) {
  if (simulation_ == nullptr) return;
  const std::optional<DrawnPose> drawn = simulation_->drawnPose(object);
  if (!drawn) return;
  const glm::quat stepped = rotations.of(object);
  shifts_.push_back({object.position(), drawn->position,
                     glm::normalize(drawn->rotation * glm::inverse(stepped))});
  see(object.id().index, static_cast<std::int32_t>(shifts_.size() - 1));
}

std::int32_t DrawnPoses::shiftOf(SceneObject object) {
  const std::uint32_t slot = object.id().index;
  if (slot < seen_.size() && seen_[slot] == scan_) return shiftBySlot_[slot];
  const SceneObject parent = object.parent();
  const std::int32_t shift = parent.alive() ? shiftOf(parent) : kNoShift;
  see(slot, shift);
  return shift;
}

WorldPose DrawnPoses::of(SceneObject object, WorldRotations& rotations) {
  WorldPose pose{object.position(), rotations.of(object)};
  // Without bodies, nothing is carried: no walk up the parents.
  if (shifts_.empty()) return pose;
  const std::int32_t shift = shiftOf(object);
  if (shift == kNoShift) return pose;
  const Shift& s = shifts_[static_cast<std::size_t>(shift)];
  pose.position = s.drawnAt + s.turn * (pose.position - s.steppedAt);
  pose.rotation = glm::normalize(s.turn * pose.rotation);
  return pose;
}

}  // namespace rodovia::frontend
