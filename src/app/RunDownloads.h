#pragma once
// The downloads of one headless run: the download service, its reachability from --network or
// a script's `network`, and the folders that a script's `serve` puts on 127.0.0.1 for the rest
// of the run.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "control/NetworkControl.h"
#include "platform/net/CurlWebFetch.h"

namespace rodovia {

class FolderServer;

// "none", "carrier" or "lan"; nullopt for anything else.
std::optional<NetworkReachability> reachabilityNamed(std::string_view name);

class RunDownloads final : public NetworkControl {
 public:
  // `cacheFolder`: the one folder audio requests read; empty for none. `network`: a name for
  // reachabilityNamed(), or empty to go by the machine's interfaces.
  RunDownloads(const std::filesystem::path& cacheFolder, std::string_view network);
  ~RunDownloads() override;
  RunDownloads(const RunDownloads&) = delete;
  RunDownloads& operator=(const RunDownloads&) = delete;

  CurlWebFetch& web() { return fetch_; }

  void setReachability(NetworkReachability reachability) override;
  std::string serve(const std::filesystem::path& folder, int port) override;

 private:
  // The servers go last, once the download service has closed its connections to them.
  std::vector<std::unique_ptr<FolderServer>> servers_;
  CurlWebFetch fetch_;
};

}  // namespace rodovia
