#include "app/RunDownloads.h"

#include <stdexcept>

#include "platform/server/FolderServer.h"

namespace rodovia {

std::optional<NetworkReachability> reachabilityNamed(std::string_view name) {
  for (NetworkReachability r :
       {NetworkReachability::NotReachable, NetworkReachability::ReachableViaCarrierDataNetwork,
        NetworkReachability::ReachableViaLocalAreaNetwork})
    if (name == toString(r)) return r;
  return std::nullopt;
}

RunDownloads::RunDownloads(const std::filesystem::path& cacheFolder, std::string_view network)
    : fetch_(cacheFolder) {
  // An empty name leaves the service without an override from here.
  if (!network.empty()) fetch_.overrideReachability(reachabilityNamed(network));
}

RunDownloads::~RunDownloads() = default;

void RunDownloads::setReachability(NetworkReachability reachability) {
  fetch_.overrideReachability(reachability);
}

std::string RunDownloads::serve(const std::filesystem::path& folder, int port) {
  try {
    // A server joins the list only if its constructor succeeds; a failure comes back as text, and
    // an empty string means success.
    servers_.push_back(std::make_unique<FolderServer>(folder, port));
    return {};
  } catch (const std::exception& e) {
    return e.what();
  }
}

}  // namespace rodovia
