#pragma once
// Reads an AnimationController's clips and states from a scene file: each value checked where it
// stands, so a problem names its own JSON pointer (a key out of order, a time below zero, a
// property that is neither position nor rotation). What needs the whole controller (a state's
// clip among its clips) or the scene (a track's object) is checked once the scene is linked.

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "host/Animation.h"

namespace rodovia {

// Where a reader reports: the JSON pointer of the bad value and what is wrong with it.
using ReportProblem = std::function<void(std::string pointer, std::string message)>;

std::optional<AnimationClip> readAnimationClip(const nlohmann::json& j, const std::string& pointer,
                                               const ReportProblem& problem);
std::optional<AnimationState> readAnimationState(const nlohmann::json& j,
                                                 const std::string& pointer,
                                                 const ReportProblem& problem);

}  // namespace rodovia
