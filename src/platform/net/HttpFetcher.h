#pragma once
// The download loop: one thread driving a libcurl multi handle, so any number of transfers share
// one thread and the game's thread never waits on the network. Only http and https are spoken,
// on the first request and on every redirect. Limits: the number of redirects, the body size
// (enforced as the body arrives, since libcurl's own limit holds only when the server announces
// a length), the time to connect, a lowest speed held for a stretch of time, and the time of the
// whole transfer.
//
// Memory: at most maxTransfers transfers hold a body at once, from their start until whoever
// took the body lets go of its Lease (the decode that follows, say); the others wait their turn
// in the order they were asked for, holding nothing but their URL. A body never holds more room
// than maxBodyBytes, so all of them together hold at most maxTransfers x maxBodyBytes.

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/WebRequest.h"
#include "platform/net/BodyBudget.h"

namespace rodovia {

struct HttpLimits {
  long maxRedirects = 5;
  std::size_t maxBodyBytes = 16u << 20;
  std::size_t maxTransfers = 4;  // holding a body at once: 64 MiB in all
  std::chrono::milliseconds connectTimeout{10'000};
  long lowSpeedBytesPerSecond = 1024;
  std::chrono::seconds lowSpeedTime{15};
  std::chrono::seconds totalTimeout{60};
};

class HttpFetcher {
 public:
  struct Shared;

  // A transfer's place among the maxTransfers, with the room its body takes; given back, and the
  // next transfer let in, when the lease goes.
  using Lease = BodyBudget::Lease;

  // What came back, handed over on the download thread.
  struct Reply {
    bool transferred = false;  // the transfer ended normally; otherwise `error` says why
    bool tooLarge = false;     // the body passed maxBodyBytes and the transfer was stopped
    long status = 0;           // the HTTP status, 0 when none was received
    std::string error;
    std::vector<std::uint8_t> body;
    Lease lease;  // holds the transfer's place while the body is in use
  };

  // `done` runs on the download thread for every transfer that was not abandoned; `tick` runs
  // there at least once a second.
  using Done = std::function<void(std::shared_ptr<WebTransfer>, Reply)>;
  HttpFetcher(HttpLimits limits, Done done, std::function<void()> tick = {});
  // Stops the loop: transfers under way end with the error "the download service stopped".
  ~HttpFetcher();
  HttpFetcher(const HttpFetcher&) = delete;
  HttpFetcher& operator=(const HttpFetcher&) = delete;

  // Queues a GET of `url` (already known to be http or https); from any thread.
  void fetch(std::shared_ptr<WebTransfer> transfer, std::string url);
  // Wakes the loop to look at its transfers; safe to call after the fetcher is gone.
  std::function<void()> waker() const;
  // The most room the bodies of all transfers took at once, in bytes; from any thread.
  std::size_t bodyBytesPeak() const;

 private:
  struct Active;
  using Queue = std::deque<std::pair<std::shared_ptr<WebTransfer>, std::string>>;
  void run() noexcept;
  void turn(std::vector<std::unique_ptr<Active>>& active, Queue& waiting);
  void begin(std::vector<std::unique_ptr<Active>>& active, std::shared_ptr<WebTransfer> transfer,
             const std::string& url);

  HttpLimits limits_;
  Done done_;
  std::function<void()> tick_;
  std::shared_ptr<Shared> shared_;
  std::thread thread_;  // last: it starts once everything above exists
};

using HttpReply = HttpFetcher::Reply;

}  // namespace rodovia
