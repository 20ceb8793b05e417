#pragma once
// One download, as the game holds it. A request is made by WebFetch and runs on the platform's
// threads; the game waits for it with `co_await *request` in a routine, then reads its result.
// Destroying the request abandons it: a transfer still under way is stopped and what it has
// gathered is freed. Everything here is called from the game's thread.

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "host/AudioClip.h"
#include "host/Completion.h"
#include "host/Texture.h"

namespace rodovia {

enum class WebResult {
  InProgress,
  Success,
  ConnectionError,      // no answer: refused, timed out, too slow, too many redirects, bad URL
  ProtocolError,        // the server answered with HTTP status 400 or more
  DataProcessingError,  // an answer that is not what was asked for: too big, not a picture, ...
};
const char* toString(WebResult result);

// What a finished request hands the game. Written once, by the platform, before the request
// reports done.
struct WebOutcome {
  WebResult result = WebResult::InProgress;
  std::string error;  // empty on success
  long responseCode = 0;
  std::shared_ptr<const Image> image;     // a picture request that succeeded
  std::shared_ptr<const AudioClip> clip;  // an audio request that succeeded
};

// The state a request shares with the platform thread that serves it.
class WebTransfer {
 public:
  // `wake` tells the serving thread to look at its transfers again; it may be called after the
  // platform has gone, and must then do nothing.
  explicit WebTransfer(std::function<void()> wake = {}) : wake_(std::move(wake)) {}

  // The platform's side. finish() once; later calls are ignored.
  void finish(WebOutcome outcome);
  bool abandoned() const { return abandoned_.load(std::memory_order_acquire); }

  // The game's side.
  const Completion& completion() const { return done_; }
  const WebOutcome& outcome() const { return outcome_; }  // once done
  void abandon() noexcept;

 private:
  std::function<void()> wake_;
  std::atomic<bool> abandoned_{false};
  std::atomic<bool> finished_{false};
  WebOutcome outcome_;
  Completion done_;
};

class WebRequest final : public Pending {
 public:
  explicit WebRequest(std::shared_ptr<WebTransfer> transfer) : transfer_(std::move(transfer)) {}
  ~WebRequest() override;
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  bool isDone() const override { return transfer_->completion().isDone(); }
  bool waitUntil(std::chrono::steady_clock::time_point deadline) const override {
    return transfer_->completion().waitUntil(deadline);
  }
  void whenDone(std::function<void()> ready) const override {
    transfer_->completion().whenDone(std::move(ready));
  }

  // Stops the transfer now and makes the request done, for a request that a later one replaces;
  // whatever the transfer brought is not looked at. Whoever waits for it resumes as usual and
  // finds it cancelled.
  void cancel();
  bool cancelled() const { return cancelled_; }

  // InProgress until done.
  WebResult result() const;
  // Why it failed; empty while in progress and on success.
  const std::string& error() const;
  long responseCode() const;

  // Loads the downloaded picture into `texture`, replacing its size, format and contents.
  // Returns false, leaving the texture as it was, when there is no picture: the request failed,
  // is not done, or was not for a picture.
  bool loadImageInto(Texture& texture) const;
  // The decoded clip of an audio request; null when there is none.
  std::shared_ptr<const AudioClip> audioClip() const;

 private:
  std::shared_ptr<WebTransfer> transfer_;
  bool cancelled_ = false;
};

}  // namespace rodovia
