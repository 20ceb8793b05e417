#pragma once
// Drives an object's animation through named boolean parameters. What each parameter does
// belongs to the animation's own set-up; the game only sets them.

#include <map>
#include <string>
#include <string_view>

#include "host/Component.h"
#include "host/Describe.h"

namespace rodovia {

class AnimationController : public Component {
 public:
  static constexpr const char* typeName = "AnimationController";
  static void describe(Describer<AnimationController>&) {}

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

 private:
  std::map<std::string, bool, std::less<>> parameters_;
};

}  // namespace rodovia
