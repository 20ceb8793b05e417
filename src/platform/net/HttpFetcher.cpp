#include "platform/net/HttpFetcher.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <new>
#include <utility>

namespace rodovia {
namespace {

struct EasyCleanup {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
using EasyHandle = std::unique_ptr<CURL, EasyCleanup>;

struct MultiCleanup {
  void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
using MultiHandle = std::unique_ptr<CURLM, MultiCleanup>;

// libcurl's process-wide set-up, counted by libcurl itself.
class CurlLibrary {
 public:
  CurlLibrary() : ok_(curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK) {}
  ~CurlLibrary() {
    if (ok_) curl_global_cleanup();
  }
  CurlLibrary(const CurlLibrary&) = delete;
  CurlLibrary& operator=(const CurlLibrary&) = delete;
  bool ok() const { return ok_; }

 private:
  bool ok_;
};

WebOutcome failure(WebResult result, std::string error) {
  WebOutcome out;
  out.result = result;
  out.error = std::move(error);
  return out;
}

constexpr const char* kStopped = "the download service stopped";

}  // namespace

struct HttpFetcher::Shared final : BodyBudget {
  CurlLibrary library;
  std::mutex mutex;
  Queue incoming;
  bool stopping = false;
  MultiHandle multi{curl_multi_init()};
  CURLM* wakeable = multi.get();  // null once the loop has ended; read under the mutex

  void wake() override {
    std::lock_guard lock(mutex);
    if (wakeable != nullptr) curl_multi_wakeup(wakeable);
  }
};

struct HttpFetcher::Active {
  std::shared_ptr<Shared> shared;
  std::shared_ptr<WebTransfer> transfer;
  EasyHandle easy;
  std::vector<std::uint8_t> body;
  std::size_t limit = 0;
  std::size_t counted = 0;  // the body's room, as the shared count has it
  bool tooLarge = false;
  bool outOfMemory = false;
  char errors[CURL_ERROR_SIZE] = {};

  explicit Active(std::shared_ptr<Shared> s) : shared(std::move(s)) {}
  ~Active() { shared->give(counted); }
  Active(const Active&) = delete;
  Active& operator=(const Active&) = delete;

  // The body and its place, for whoever takes the reply.
  Lease handOver(std::vector<std::uint8_t>& out) {
    out = std::move(body);
    return BodyBudget::lease(shared, std::exchange(counted, 0));
  }

  // Room for `more` bytes, never past the limit: doubling as it grows, then up to the limit.
  void makeRoom(std::size_t more) {
    const std::size_t needed = body.size() + more;
    if (needed <= body.capacity()) return;
    const std::size_t room =
        std::min(limit, std::max({needed, 2 * body.capacity(), std::size_t{64} << 10}));
    body.reserve(room);
    shared->take(body.capacity() - counted);
    counted = body.capacity();
  }

  // libcurl hands the body over in pieces. Returning less than it gave stops the transfer, which
  // is how the size limit holds when the server announced no length (or a false one).
  static std::size_t write(char* data, std::size_t size, std::size_t count, void* self) noexcept {
    auto& a = *static_cast<Active*>(self);
    const std::size_t n = size * count;
    if (a.transfer->abandoned()) return 0;
    if (n > a.limit - a.body.size()) {
      a.tooLarge = true;
      return 0;
    }
    try {
      a.makeRoom(n);
      a.body.insert(a.body.end(), data, data + n);
    } catch (...) {
      a.outOfMemory = true;
      return 0;
    }
    return n;
  }
};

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
  std::lock_guard lock(shared_->mutex);
  shared_->wakeable = nullptr;
  shared_->multi.reset();
}

void HttpFetcher::fetch(std::shared_ptr<WebTransfer> transfer, std::string url) {
  {
    std::lock_guard lock(shared_->mutex);
    if (!shared_->stopping) {
      shared_->incoming.emplace_back(std::move(transfer), std::move(url));
      if (shared_->wakeable != nullptr) curl_multi_wakeup(shared_->wakeable);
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

void HttpFetcher::begin(std::vector<std::unique_ptr<Active>>& active,
                        std::shared_ptr<WebTransfer> transfer, const std::string& url) {
  auto a = std::make_unique<Active>(shared_);
  a->transfer = std::move(transfer);
  a->limit = limits_.maxBodyBytes;
  a->easy.reset(curl_easy_init());
  CURL* e = a->easy.get();
  if (e == nullptr)
    return a->transfer->finish(failure(WebResult::ConnectionError, "cannot start a transfer"));
  // Every option is checked: a refused one (an unknown protocol name, say) would otherwise leave
  // libcurl's default in place, which for protocols is all of them.
  const char* refused = nullptr;
  auto set = [&refused](const char* name, CURLcode rc) {
    if (rc != CURLE_OK && refused == nullptr) refused = name;
  };
  set("URL", curl_easy_setopt(e, CURLOPT_URL, url.c_str()));
  set("PROTOCOLS_STR", curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https"));
  set("REDIR_PROTOCOLS_STR", curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https"));
  set("FOLLOWLOCATION", curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L));
  set("MAXREDIRS", curl_easy_setopt(e, CURLOPT_MAXREDIRS, limits_.maxRedirects));
  set("MAXFILESIZE_LARGE", curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE,
                                            static_cast<curl_off_t>(limits_.maxBodyBytes)));
  set("CONNECTTIMEOUT_MS", curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                                            static_cast<long>(limits_.connectTimeout.count())));
  set("LOW_SPEED_LIMIT",
      curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, limits_.lowSpeedBytesPerSecond));
  set("LOW_SPEED_TIME",
      curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, static_cast<long>(limits_.lowSpeedTime.count())));
  // A server that sends just faster than the lowest speed would otherwise hold a transfer for
  // hours.
  set("TIMEOUT_MS",
      curl_easy_setopt(e, CURLOPT_TIMEOUT_MS,
                       static_cast<long>(std::chrono::milliseconds(limits_.totalTimeout).count())));
  // The loopback is never behind a proxy, whatever the environment says.
  set("NOPROXY", curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1"));
  set("NOSIGNAL", curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L));
  set("USERAGENT", curl_easy_setopt(e, CURLOPT_USERAGENT, "Rodovia"));
  set("WRITEFUNCTION", curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Active::write));
  set("WRITEDATA", curl_easy_setopt(e, CURLOPT_WRITEDATA, a.get()));
  set("ERRORBUFFER", curl_easy_setopt(e, CURLOPT_ERRORBUFFER, a->errors));
  set("PRIVATE", curl_easy_setopt(e, CURLOPT_PRIVATE, a.get()));
  if (refused != nullptr)
    return a->transfer->finish(
        failure(WebResult::ConnectionError, std::string("libcurl refused the option ") + refused));
  if (curl_multi_add_handle(shared_->multi.get(), e) != CURLM_OK)
    return a->transfer->finish(failure(WebResult::ConnectionError, "cannot start a transfer"));
  active.push_back(std::move(a));
}

void HttpFetcher::turn(std::vector<std::unique_ptr<Active>>& active, Queue& waiting) {
  CURLM* multi = shared_->multi.get();
  {
    std::lock_guard lock(shared_->mutex);
    for (auto& asked : shared_->incoming) waiting.push_back(std::move(asked));
    shared_->incoming.clear();
  }
  if (tick_) tick_();

  // A transfer that nobody holds any more is stopped, and what it gathered freed.
  std::erase_if(active, [multi](const std::unique_ptr<Active>& a) {
    if (!a->transfer->abandoned()) return false;
    curl_multi_remove_handle(multi, a->easy.get());
    return true;
  });
  std::erase_if(waiting, [](const auto& asked) { return asked.first->abandoned(); });
  // Those waiting their turn start as places come free.
  while (!waiting.empty() && active.size() + shared_->leases() < limits_.maxTransfers) {
    auto [transfer, url] = std::move(waiting.front());
    waiting.pop_front();
    // A transfer that cannot even be set up still ends, so nobody waits for it forever.
    try {
      begin(active, transfer, url);
    } catch (...) {
      transfer->finish(failure(WebResult::ConnectionError, "out of memory for the transfer"));
    }
  }

  int running = 0;
  curl_multi_perform(multi, &running);
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    CURL* easy = message->easy_handle;
    const CURLcode result = message->data.result;
    auto it = std::find_if(active.begin(), active.end(), [easy](const std::unique_ptr<Active>& a) {
      return a->easy.get() == easy;
    });
    if (it == active.end()) continue;
    std::unique_ptr<Active> a = std::move(*it);
    active.erase(it);
    curl_multi_remove_handle(multi, easy);
    HttpReply reply;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &reply.status);
    reply.transferred = result == CURLE_OK;
    reply.tooLarge = a->tooLarge || result == CURLE_FILESIZE_EXCEEDED;
    if (a->outOfMemory)
      reply.error = "out of memory for the download";
    else if (a->errors[0] != '\0')
      reply.error = a->errors;
    else if (result != CURLE_OK)
      reply.error = curl_easy_strerror(result);
    reply.lease = a->handOver(reply.body);
    if (!a->transfer->abandoned()) done_(std::move(a->transfer), std::move(reply));
  }
}

void HttpFetcher::run() noexcept {
  std::vector<std::unique_ptr<Active>> active;
  Queue waiting;
  CURLM* multi = shared_->multi.get();
  while (multi != nullptr && shared_->library.ok()) {
    {
      std::lock_guard lock(shared_->mutex);
      if (shared_->stopping) break;
    }
    try {
      turn(active, waiting);
    } catch (...) {
      // Out of memory in the loop's own work: the next turn tries again.
    }
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  // Whatever was under way or queued will not come, nor will anything asked for later.
  try {
    {
      std::lock_guard lock(shared_->mutex);
      shared_->stopping = true;
      for (auto& asked : shared_->incoming) waiting.push_back(std::move(asked));
      shared_->incoming.clear();
    }
    for (auto& [transfer, url] : waiting)
      transfer->finish(failure(WebResult::ConnectionError, kStopped));
    for (auto& a : active) {
      if (multi != nullptr) curl_multi_remove_handle(multi, a->easy.get());
      a->transfer->finish(failure(WebResult::ConnectionError, kStopped));
    }
  } catch (...) {
  }
}

}  // namespace rodovia
