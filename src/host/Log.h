#pragma once
// The game's log, at the two levels that the game writes. Safe to call from any thread: the ad
// network's rewarded-ad handlers log from the network's own thread.

#include <string_view>

namespace rodovia {

class Log {
 public:
  virtual ~Log() = default;
  virtual void info(std::string_view text) = 0;
  virtual void error(std::string_view text) = 0;
};

}  // namespace rodovia
