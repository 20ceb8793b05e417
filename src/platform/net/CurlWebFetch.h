#pragma once
// The download service (host/WebFetch.h) on libcurl: one thread drives every transfer
// (HttpFetcher), another decodes what arrives (DecodeThread), and reachability comes from the
// machine's interfaces, looked at every two seconds from the download thread, unless a run has
// set it.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "host/WebFetch.h"
#include "platform/media/MpegDecoder.h"
#include "platform/media/PictureDecoder.h"
#include "platform/net/DecodeThread.h"
#include "platform/net/HttpFetcher.h"

namespace rodovia {

struct FetchLimits {
  HttpLimits http;
  PictureLimits pictures;
  AudioLimits audio;
};

class CurlWebFetch final : public WebFetch {
 public:
  // `cacheFolder` is the one folder audio requests read from; with none, every one is refused.
  explicit CurlWebFetch(std::filesystem::path cacheFolder, FetchLimits limits = {});
  ~CurlWebFetch() override;

  NetworkReachability reachability() const override;
  // From now on reachability() answers `reachability`; nullopt goes back to the interfaces.
  void overrideReachability(std::optional<NetworkReachability> reachability);

  std::unique_ptr<WebRequest> getTexture(std::string_view url) override;
  std::unique_ptr<WebRequest> getAudioClip(std::string_view url, AudioType type) override;
  std::uint64_t maxAudioFileBytes() const override { return largestMpegFile(limits_.audio); }
  const std::filesystem::path& cacheFolder() const override { return cacheFolder_; }

  // Picture downloads started so far (URLs refused at once not counted). Game thread only.
  std::uint64_t transfersStarted() const { return started_; }
  // The most room the bodies of all picture downloads took at once, in bytes.
  std::size_t bodyBytesPeak() const { return http_.bodyBytesPeak(); }

 private:
  void onReply(std::shared_ptr<WebTransfer> transfer, HttpReply reply) noexcept;
  void lookAtInterfaces() noexcept;

  std::filesystem::path cacheFolder_;
  FetchLimits limits_;
  std::atomic<int> machine_;
  std::atomic<int> override_{-1};
  std::chrono::steady_clock::time_point lastLook_;  // download thread only
  std::uint64_t started_ = 0;
  DecodeThread decoder_;
  HttpFetcher http_;  // after decoder_: it hands bodies over until it has stopped
};

// The file that a file:// URL names, if it lies inside `folder` once every link and ".." is
// resolved; otherwise why it is refused. The URL is taken as written, without percent-decoding.
std::variant<std::filesystem::path, std::string> fileInFolder(std::string_view url,
                                                              const std::filesystem::path& folder);

}  // namespace rodovia
