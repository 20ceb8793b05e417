#include "host/AnimationController.h"

#include <set>
#include <utility>

namespace rodovia {

void AnimationController::describe(Describer<AnimationController>& d) {
  d.field("clips", &AnimationController::clips);
  d.field("states", &AnimationController::states);
  d.check([](const AnimationController& c) { return c.problem(); });
  d.childPaths([](const AnimationController& c) {
    std::vector<ChildPath> paths;
    if (const auto& all = c.clips.peek())
      for (std::size_t i = 0; i < all->size(); ++i)
        for (std::size_t t = 0; t < (*all)[i].tracks.size(); ++t)
          paths.push_back(
              {"/fields/clips/" + std::to_string(i) + "/tracks/" + std::to_string(t) + "/path",
               (*all)[i].tracks[t].path});
    return paths;
  });
}

const AnimationState* AnimationController::currentState() const {
  const auto& all = states.peek();
  if (!all || playing_.state < 0 || static_cast<std::size_t>(playing_.state) >= all->size())
    return nullptr;
  return &(*all)[static_cast<std::size_t>(playing_.state)];
}

std::string AnimationController::problem() const {
  std::set<std::string> clipNames;
  std::string names;
  if (const auto& all = clips.peek())
    for (std::size_t i = 0; i < all->size(); ++i) {
      const AnimationClip& clip = (*all)[i];
      if (!clipNames.insert(clip.name).second)
        return "clips[" + std::to_string(i) + "]: a second clip named \"" + clip.name + "\"";
      names += (names.empty() ? "" : ", ") + clip.name;
      std::set<std::pair<std::string, std::string>> moved;
      for (std::size_t t = 0; t < clip.tracks.size(); ++t)
        if (!moved.insert({clip.tracks[t].path, clip.tracks[t].property}).second)
          return "clips[" + std::to_string(i) + "].tracks[" + std::to_string(t) + "]: a second " +
                 clip.tracks[t].property + " track for \"" + clip.tracks[t].path + "\" in clip \"" +
                 clip.name + "\"";
    }
  std::set<std::string> stateNames;
  if (const auto& all = states.peek())
    for (std::size_t i = 0; i < all->size(); ++i) {
      const AnimationState& state = (*all)[i];
      const std::string at = "states[" + std::to_string(i) + "]";
      if (!stateNames.insert(state.name).second)
        return at + ": a second state named \"" + state.name + "\"";
      if (!state.clip.empty() && clipNames.count(state.clip) == 0)
        return at + " (\"" + state.name + "\"): its clip \"" + state.clip +
               "\" is none of the clips (" + (names.empty() ? "there are none" : names) + ")";
    }
  return {};
}

}  // namespace rodovia
