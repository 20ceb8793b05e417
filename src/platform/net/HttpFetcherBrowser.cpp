// The browser build's transfers: the browser's own fetch (emscripten's fetch API over
// XMLHttpRequest) in place of libcurl, on the fetcher's thread, one transfer at a time (so never
// more than the limit hold a body at once), each waited for there. The browser follows
// redirects itself and keeps to http and https; the body's size limit and the time limit are
// the same as the desktop's. A transfer the browser refuses (no server, a page of another
// origin that does not allow us, CORS) ends with status 0 and says so, as a failed download
// does on the desktop.

#include <emscripten/fetch.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <utility>

#include "platform/net/HttpFetcher.h"

namespace rodovia {
namespace {

WebOutcome failure(WebResult result, std::string error) {
  WebOutcome out;
  out.result = result;
  out.error = std::move(error);
  return out;
}

constexpr const char* kStopped = "the download service stopped";

struct FetchClose {
  void operator()(emscripten_fetch_t* fetch) const { emscripten_fetch_close(fetch); }
};

}  // namespace

struct HttpFetcher::Shared final : BodyBudget {
  std::mutex mutex;
  std::condition_variable woken;
  bool woke = false;
  Queue incoming;
  bool stopping = false;

  void wake() override {
    {
      std::lock_guard lock(mutex);
      woke = true;
    }
    woken.notify_all();
  }
};

// Each transfer ends within its turn here, so none is ever under way between turns.
struct HttpFetcher::Active {};

HttpFetcher::HttpFetcher(HttpLimits limits, Done done, std::function<void()> tick)
    : limits_(limits),
      done_(std::move(done)),
      tick_(std::move(tick)),
      shared_(std::make_shared<Shared>()),
      thread_([this] { run(); }) {}

HttpFetcher::~HttpFetcher() {
  {
    std::lock_guard lock(shared_->mutex);
    shared_->stopping = true;
  }
  shared_->wake();
  thread_.join();
}

void HttpFetcher::fetch(std::shared_ptr<WebTransfer> transfer, std::string url) {
  {
    std::lock_guard lock(shared_->mutex);
    if (!shared_->stopping) {
      shared_->incoming.emplace_back(std::move(transfer), std::move(url));
      shared_->woke = true;
      shared_->woken.notify_all();
      return;
    }
  }
  transfer->finish(failure(WebResult::ConnectionError, kStopped));
}

std::size_t HttpFetcher::bodyBytesPeak() const {
  return shared_->bodyBytesPeak();
}

std::function<void()> HttpFetcher::waker() const {
  return [weak = std::weak_ptr<Shared>(shared_)] {
    if (auto shared = weak.lock()) shared->wake();
  };
}

void HttpFetcher::begin(std::vector<std::unique_ptr<Active>>& /*active*/,
                        std::shared_ptr<WebTransfer> transfer, const std::string& url) {
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_SYNCHRONOUS;
  attr.timeoutMSecs =
      static_cast<unsigned>(std::chrono::milliseconds(limits_.totalTimeout).count());
  const std::unique_ptr<emscripten_fetch_t, FetchClose> fetched(
      emscripten_fetch(&attr, url.c_str()));
  if (!fetched)
    return transfer->finish(failure(WebResult::ConnectionError, "cannot start a transfer"));

  HttpReply reply;
  reply.status = fetched->status;
  const auto bytes = static_cast<std::size_t>(fetched->numBytes);
  reply.tooLarge = bytes > limits_.maxBodyBytes;
  reply.transferred = fetched->status != 0 && !reply.tooLarge;
  if (fetched->status == 0)
    reply.error =
        "the browser did not fetch it (no server there, or a page of another origin "
        "that does not allow it)";
  if (reply.transferred) {
    reply.body.assign(fetched->data, fetched->data + bytes);
    shared_->take(reply.body.capacity());
    reply.lease = BodyBudget::lease(shared_, reply.body.capacity());
  }
  if (!transfer->abandoned()) done_(std::move(transfer), std::move(reply));
}

void HttpFetcher::turn(std::vector<std::unique_ptr<Active>>& active, Queue& waiting) {
  {
    std::lock_guard lock(shared_->mutex);
    for (auto& asked : shared_->incoming) waiting.push_back(std::move(asked));
    shared_->incoming.clear();
  }
  if (tick_) tick_();
  std::erase_if(waiting, [](const auto& asked) { return asked.first->abandoned(); });
  if (!waiting.empty() && shared_->leases() < limits_.maxTransfers) {
    auto [transfer, url] = std::move(waiting.front());
    waiting.pop_front();
    try {
      begin(active, transfer, url);
    } catch (...) {
      transfer->finish(failure(WebResult::ConnectionError, "out of memory for the transfer"));
    }
  }
}

void HttpFetcher::run() noexcept {
  std::vector<std::unique_ptr<Active>> active;  // none: each transfer ends within its turn
  Queue waiting;
  for (;;) {
    {
      std::unique_lock lock(shared_->mutex);
      if (shared_->stopping) break;
      if (waiting.empty() && shared_->incoming.empty())
        shared_->woken.wait_for(lock, std::chrono::seconds(1), [this] { return shared_->woke; });
      shared_->woke = false;
      if (shared_->stopping) break;
    }
    try {
      turn(active, waiting);
    } catch (...) {
      // Out of memory in the loop's own work: the next turn tries again.
    }
  }
  try {
    {
      std::lock_guard lock(shared_->mutex);
      for (auto& asked : shared_->incoming) waiting.push_back(std::move(asked));
      shared_->incoming.clear();
    }
    for (auto& [transfer, url] : waiting)
      transfer->finish(failure(WebResult::ConnectionError, kStopped));
  } catch (...) {
  }
}

}  // namespace rodovia
