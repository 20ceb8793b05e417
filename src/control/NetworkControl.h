#pragma once
// What a scenario run may do with the network beyond what the game does: set the reachability
// that downloads report, and serve a folder on 127.0.0.1 for the rest of the run, so a scenario
// downloads from the machine itself. The app's run implements it; `network` and `serve` use it.

#include <filesystem>
#include <string>

#include "host/WebFetch.h"

namespace rodovia {

class NetworkControl {
 public:
  virtual ~NetworkControl() = default;
  virtual void setReachability(NetworkReachability reachability) = 0;
  // Serves `folder` on 127.0.0.1:`port`; what went wrong, or empty.
  virtual std::string serve(const std::filesystem::path& folder, int port) = 0;
};

}  // namespace rodovia
